#!/usr/bin/env bash
# Draws the I-d diagrams of the worked examples into docs/ (the README shows them):
#   bash scripts/chart_docs.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
calc="${1:-build}/cli/airwash-calc"
draw() { "$calc" "$@" > /dev/null; }
draw --scheme 1 G_full=10000 Q_full=45000 W_sum=5 t_V=22 phi_V=55 P_bar=99000 t_N=28 I_N=55 \
  phi_O=90 dt_work=4 --chart docs/chart-1-once-through-summer.png
draw --scheme 2 G_full=10000 Q_sens=36000 Q_full=45000 W_sum=5 t_V=20 phi_V=50 t_N=-20 \
  I_N=-18.5 phi_O=95 dt_work=7 G_out=1234 P_bar=101325 --chart docs/chart-2-once-through-winter.png
draw --scheme 3 G_full=10000 Q_sens=777 Q_full=60000 W_sum=6 t_V=22 phi_V=55 t_N=30 I_N=60 \
  phi_O=90 dt_work=6 G_out=4000 P_bar=101325 --chart docs/chart-3-recirculation-summer.png
draw --scheme 4 G_full=10000 Q_sens=36000 Q_full=45000 W_sum=5 t_V=20 t_N=-20 I_N=-18.5 \
  phi_O=95 dt_work=0 phi_V=50 P_bar=101325 G_out=3000 \
  --chart docs/chart-4-recirculation-winter-variant-1.png
draw --scheme 4 G_full=10000 Q_sens=36000 Q_full=45000 W_sum=5 t_V=20 t_N=-20 I_N=-18.5 \
  phi_O=95 dt_work=0 phi_V=60 P_bar=97500 G_out=5000 \
  --chart docs/chart-4-recirculation-winter-variant-2.png
