#include "PERV_ZIMA.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <optional>

#include "O_programme.h"
#include "calculation.h"
#include "command_boundary.h"
#include "decimal_separator.h"
#include "diagram_window.h"
#include "input_captions.h"
#include "jpeg_picture.h"
#include "page.h"
#include "print_dialog.h"
#include "project_commands.h"
#include "scheme_pictures.h"
#include "window_style.h"

namespace airwash {

namespace {

using namespace style;

const QString kHint = QStringLiteral("Значения ненужных параметров вводить равными \"0\"");
const QString kNoValue = QStringLiteral("*****");

// Keeps a label within the width the window gives it: where the platform's font is wider than
// the designed one, or a value is longer than the design allowed for, the text is drawn
// condensed instead of running into its neighbour or out of sight.
void FitWidth(QLabel* label, int width) {
  QFont font = label->font();
  font.setStretch(QFont::Unstretched);
  label->setFont(font);
  label->adjustSize();
  if (label->width() <= width) return;
  // Widths shrink in proportion to the stretch, give or take the rounding of each glyph.
  for (int stretch = std::min(99, 100 * width / label->width() + 1);
       label->width() > width && stretch >= 1; --stretch) {
    font.setStretch(stretch);
    label->setFont(font);
    label->adjustSize();
  }
}

void SetColour(QWidget* w, QPalette::ColorRole role, const QColor& colour) {
  QPalette palette = w->palette();
  palette.setColor(role, colour);
  w->setPalette(palette);
}

// One input row: caption (row 10 has two lines), symbol (a Greek letter drawn larger, then the
// rest), field. Labels are numbered as the window names them; the texts are the input's caption.
struct InputRow {
  int edit;
  int top;
  int caption_label;
  int caption2_label;  // 0: one line
  int greek_label;     // 0: no Greek letter
  int symbol_label;
};

// Rows top to bottom (the row number is the input number, so row i shows kInputCaptions[i]).
const InputRow kRows[kInputCount] = {
    {1, 48, 1, 0, 0, 14},        {12, 72, 2, 0, 0, 15},     {2, 96, 3, 0, 0, 16},
    {3, 120, 4, 0, 17, 18},      {5, 144, 5, 0, 0, 19},     {6, 168, 6, 0, 20, 21},
    {8, 192, 7, 0, 0, 23},       {9, 216, 8, 0, 0, 139},    {10, 240, 9, 0, 0, 140},
    {11, 264, 10, 13, 141, 142}, {7, 288, 11, 0, 143, 144}, {4, 312, 12, 0, 0, 145},
};

// The field of each input, in input order (G_full, Q_sens, ..., G_out).
constexpr int kInputFields[kInputCount] = {1, 12, 2, 3, 5, 6, 8, 9, 10, 11, 7, 4};

// Where a page's grid stands: one column per point of the page, in the page's order of points
// (the page model gives the letters and the values; the comments name the points).
struct ColumnPlace {
  int letter_label;
  int letter_left;
  int cell_left;
  QColor colour;                         // of the letter
  std::array<int, kGridRowCount> cells;  // labels of the rows t, phi, I, d
};

// The grids of the four pages, in the order of the tabs.
const std::vector<ColumnPlace> kGridPlaces[kPages.size()] = {
    {
        {83, 64, 64, kRed, {55, 60, 65, 70}},       // N
        {96, 152, 152, kBlue, {58, 63, 68, 73}},    // O
        {97, 248, 248, kPurple, {57, 62, 67, 72}},  // P1
        {98, 347, 344, kRed, {75, 76, 77, 78}},     // P
        {99, 443, 440, kBlue, {79, 80, 81, 82}},    // V
    },
    {
        {100, 67, 64, kGreen, {28, 46, 41, 47}},      // N
        {109, 157, 152, kPurple, {42, 40, 39, 38}},   // K
        {114, 251, 248, kBlue, {43, 37, 34, 31}},     // O
        {123, 347, 344, kRed, {44, 36, 33, 30}},      // P
        {124, 439, 440, kFuchsia, {45, 35, 32, 29}},  // V
    },
    {
        {131, 8, 8, kRed, {95, 92, 89, 86}},              // N
        {134, 80, 80, kMaroon, {93, 90, 87, 84}},         // S
        {147, 160, 160, kBlue, {94, 91, 88, 85}},         // O
        {148, 243, 240, kPurple, {69, 66, 64, 61}},       // P1
        {149, 319, 320, kRed, {59, 56, 54, 51}},          // P
        {150, 403, 400, kBlue, {102, 103, 106, 107}},     // V
        {151, 479, 480, kFuchsia, {101, 104, 105, 108}},  // V1
    },
    {
        {152, 8, 8, kNavy, {110, 111, 112, 113}},      // N
        {153, 80, 80, kMaroon, {115, 116, 117, 118}},  // S
        {154, 163, 160, kRed, {122, 121, 120, 119}},   // K
        {155, 240, 240, kBlue, {125, 126, 127, 128}},  // O
        {156, 319, 320, kRed, {129, 130, 132, 133}},   // P
        {157, 403, 400, kBlue, {135, 136, 137, 138}},  // V
    },
};

constexpr int kCellTops[kGridRowCount] = {40, 70, 100, 130};
// The area of a page inside the page control's frame.
constexpr int kPageWidth = 533;
// A cell keeps this far from the next column, the variant panel or the page's right edge.
constexpr int kCellGap = 4;
// The variant panels on page 4 stand at the page's right end, narrower than designed: the
// platform's font is wider than the designed one, and column В needs the room to show its
// values whole.
constexpr int kPanelWidth = 78;
constexpr int kPanelLeft = kPageWidth - 1 - kPanelWidth;
// The input symbols end this far before their fields at 484.
constexpr int kSymbolRight = 484 - 3;
constexpr int kCaptionWidth = 380;  // input captions end before the symbols at 416
constexpr int kResultWidth = 682;   // result lines end at the right edge of the window

// Labels the commands write to.
constexpr int kStatusLabel = 22;      // "ВНИМАНИЕ  :" until a calculation completes
constexpr int kPrintTitleLabel = 49;  // the page's title while the window is printed
// The five result lines, top to bottom, in the order of the page model's result lines.
constexpr int kResultLabels[5] = {24, 25, 26, 170, 27};
constexpr int kResultTops[5] = {576, 600, 624, 644, 668};

// Fixed labels of the client area: headings, row captions of the grids.
struct FixedLabel {
  int number;
  const char* text;
  int left, top, pixels;
  QColor colour;
  bool underline;
  int width;  // room up to the next control; 0: unlimited
};
const FixedLabel kFixedLabels[] = {
    {146, "ИСХОДНЫЕ  ДАННЫЕ  :", 152, 32, 13, kMaroon, false, 0},
    {kStatusLabel, "ВНИМАНИЕ  :", 488, 32, 11, kGreen, false, 0},
    {48, "Расчетные точки:", 264, 352, 16, kMaroon, false, 190},
    {50, "ТЕМПЕРАТУРА , °C  :", 8, 440, 11, kNavy, false, 230},
    {52, "ОТНОСИТЕЛЬНАЯ ВЛАЖНОСТЬ,   %  :", 8, 470, 11, kNavy, false, 230},
    {53, "ЭНТАЛЬПИЯ,  кДж/кг  :", 8, 500, 11, kNavy, false, 230},
    {71, "ВЛАГОСОДЕРЖАНИЕ,  г/кг  :", 8, 530, 11, kNavy, false, 230},
    {74, "РЕЗУЛЬТАТ :", 8, 608, 13, kMaroon, false, 0},
    {kPrintTitleLabel, "", 192, 8, 13, kTeal, true, 580},
};

// The six lines of a variant panel, in the order of the page model's panel lines: label number
// and top within the panel (each line is centred).
struct PanelLine {
  int number;
  int top;
};
using PanelLines = std::array<PanelLine, std::tuple_size_v<decltype(VariantPanel::lines)>>;
constexpr PanelLines kPanel1Lines = {{{158, 8}, {159, 24}, {160, 40}, {161, 56}, {162, 72}, {163, 88}}};
constexpr PanelLines kPanel2Lines = {{{164, 8}, {165, 24}, {166, 40}, {167, 56}, {168, 72}, {169, 88}}};

// The check mark of an OK button, drawn in green.
QIcon CheckMarkIcon() {
  QPixmap pixmap(18, 18);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath tick;
  tick.moveTo(2.5, 9.5);
  tick.lineTo(7, 14);
  tick.lineTo(15.5, 3.5);
  p.setPen(QPen(QColor(0, 128, 0), 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(tick);
  return QIcon(pixmap);
}

}  // namespace

TImage::TImage(QWidget* parent) : QWidget(parent) {}

void TImage::SetPicture(QImage picture) {
  picture_ = std::move(picture);
  update();
}

void TImage::paintEvent(QPaintEvent*) {
  if (picture_.isNull()) return;
  QPainter painter(this);
  painter.drawImage(0, 0, picture_);
}

void TImage::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton;
}

void TImage::mouseReleaseEvent(QMouseEvent* event) {
  const bool click =
      pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressed_ = false;
  if (click) emit clicked();
}

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Кондиционер"));
  separator_ = SystemDecimalSeparator();
  print_dialog_ = nullptr;
  CreateMenu();
  CreateControls();
  // Outer size 790 × 744 with a frame of 4 and a caption of 19 and a menu of 19 pixels
  // leaves a client area of 782 × 698.
  client_->setFixedSize(782, 698);
  adjustSize();
  client_->setMinimumSize(0, 0);
  client_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  move(165, 3);
  Edit(kRows[0].edit)->setFocus();
  Projects = new ProjectCommands(*this);
}

QLineEdit* TForm1::InputField(int input) const { return Edit(kInputFields[input]); }

void TForm1::closeEvent(QCloseEvent* event) {
  if (Projects->MayClose())
    event->accept();
  else
    event->ignore();
}

void TForm1::CreateMenu() {
  N1 = menuBar()->addMenu(QStringLiteral("Файл"));
  N1->setObjectName(QStringLiteral("N1"));
  N2 = N1->addAction(QStringLiteral("Печать"));
  N2->setObjectName(QStringLiteral("N2"));
  N3 = N1->addSeparator();
  N3->setObjectName(QStringLiteral("N3"));
  N4 = N1->addAction(QStringLiteral("Выход"));
  N4->setObjectName(QStringLiteral("N4"));
  ViewMenu = menuBar()->addMenu(QStringLiteral("Вид"));
  ViewMenu->setObjectName(QStringLiteral("ViewMenu"));
  DiagramAction = ViewMenu->addAction(QStringLiteral("I-d диаграмма"));
  DiagramAction->setObjectName(QStringLiteral("DiagramAction"));
  DiagramAction->setShortcut(Qt::Key_F2);
  N5 = menuBar()->addMenu(QStringLiteral("Справка"));
  N5->setObjectName(QStringLiteral("N5"));
  N6 = N5->addAction(QStringLiteral("О программе"));
  N6->setObjectName(QStringLiteral("N6"));
  connect(N2, &QAction::triggered, this, [this] { Enter(&TForm1::N2Click); });
  connect(N4, &QAction::triggered, this, [this] { Enter(&TForm1::N4Click); });
  connect(N6, &QAction::triggered, this, [this] { Enter(&TForm1::N6Click); });
  connect(DiagramAction, &QAction::triggered, this, [this] { Enter(&TForm1::DiagramActionClick); });
}

void TForm1::CreateControls() {
  client_ = new QWidget(this);
  client_->setObjectName(QStringLiteral("ClientArea"));
  client_->setAutoFillBackground(true);
  setCentralWidget(client_);
  client_->setFont(WindowFont(11, false));
  SetBackground(QApplication::palette().color(QPalette::Button));
  SetColour(client_, QPalette::WindowText, kNavy);

  auto make_label = [this](QWidget* parent, int number, const QString& text, int left, int top,
                           const QFont& font, const QColor& colour, int width = 0) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("Label%1").arg(number));
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    SetColour(label, QPalette::WindowText, colour);
    label->move(left, top);
    label->adjustSize();
    if (width > 0) FitWidth(label, width);
    labels_.at(number) = label;
    width_.at(number) = width;
    return label;
  };

  for (const FixedLabel& f : kFixedLabels)
    make_label(client_, f.number, QString::fromUtf8(f.text), f.left, f.top,
               WindowFont(f.pixels, true, f.underline), f.colour, f.width);

  // The input rows. Captions stand level with the field's text; the larger Greek letters a
  // little higher so that their baseline matches.
  for (std::size_t i = 0; i < std::size(kRows); ++i) {
    const InputRow& row = kRows[i];
    const InputCaption& text = kInputCaptions[i];
    const QFont caption_font = WindowFont(13, true);
    std::vector<QWidget*> hinted;
    if (text.caption2) {
      hinted.push_back(make_label(client_, row.caption_label, QString::fromUtf8(text.caption), 32,
                                  row.top - 6, caption_font, kNavy, kCaptionWidth));
      hinted.push_back(make_label(client_, row.caption2_label, QString::fromUtf8(text.caption2), 32,
                                  row.top + 8, caption_font, kNavy, kCaptionWidth));
    } else {
      hinted.push_back(make_label(client_, row.caption_label, QString::fromUtf8(text.caption), 32,
                                  row.top + 2, caption_font, kNavy, kCaptionWidth));
    }
    int symbol_left = 416;
    if (text.greek) {
      const QString greek = QString::fromUtf8(text.greek);
      QLabel* g = make_label(client_, row.greek_label, greek, greek.startsWith(u' ') ? 416 : 420,
                             row.top - 2, WindowFont(19, true), kRed);
      hinted.push_back(g);
      symbol_left = g->geometry().right() + 1;
    }
    QLabel* symbol = make_label(client_, row.symbol_label, QString::fromUtf8(text.symbol),
                                symbol_left, row.top + 2, WindowFont(13, true), kRed,
                                kSymbolRight - symbol_left);
    hinted.push_back(symbol);
    if (text.greek) {  // the Greek letter's baseline and the rest's
      QLabel* g = Label(row.greek_label);
      const int baseline = symbol->y() + QFontMetrics(symbol->font()).ascent();
      g->move(g->x(), baseline - QFontMetrics(g->font()).ascent());
    }

    auto* edit = new QLineEdit(QStringLiteral("0"), client_);
    edit->setObjectName(QStringLiteral("Edit%1").arg(row.edit));
    edit->setFont(WindowFont(11, true));
    SetColour(edit, QPalette::Text, kNavy);
    edit->setGeometry(484, row.top, 81, 21);
    edits_.at(row.edit) = edit;
    hinted.push_back(edit);
    for (QWidget* w : hinted) w->setToolTip(kHint);
  }

  BitBtn1 = new QPushButton(QStringLiteral("Расчёт"), client_);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  BitBtn1->setGeometry(458, 340, 111, 33);
  BitBtn1->setFont(WindowFont(13, true));
  SetColour(BitBtn1, QPalette::ButtonText, kNavy);
  BitBtn1->setIcon(CheckMarkIcon());
  BitBtn1->setIconSize(QSize(18, 18));
  BitBtn1->setDefault(true);
  connect(BitBtn1, &QPushButton::clicked, this, [this] {
    if (!Enter(&TForm1::BitBtn1Click)) FocusRefusedField();
    FollowCalculation();
  });

  Image1 = new TImage(client_);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setGeometry(576, 54, 193, 313);
  connect(Image1, &TImage::clicked, this, [this] { Enter(&TForm1::Image1Click); });

  PageControl1 = new QTabWidget(client_);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  PageControl1->setGeometry(240, 376, 537, 193);
  PageControl1->tabBar()->setExpanding(false);
  PageControl1->setUsesScrollButtons(false);
  PageControl1->setElideMode(Qt::ElideNone);
  for (std::size_t i = 0; i < kPages.size(); ++i) {
    const Page& page = kPages[i];
    auto* sheet = new QWidget;
    sheet->setFont(client_->font());
    sheet->setObjectName(QStringLiteral("TabSheet%1").arg(i + 1));
    TabSheet[i] = sheet;
    PageControl1->addTab(sheet, QString::fromUtf8(page.caption));
    Q_ASSERT(kGridPlaces[i].size() == page.points.size());
    const std::vector<ColumnPlace>& columns = kGridPlaces[i];
    for (std::size_t k = 0; k < page.points.size(); ++k) {
      const ColumnPlace& c = columns[k];
      make_label(sheet, c.letter_label, QString::fromUtf8(page.points[k].letter), c.letter_left, 10,
                 WindowFont(19, true), c.colour);
      // A cell's room ends before the next column, or the variant panels, or the page's edge.
      const int end = k + 1 < columns.size()                                 ? columns[k + 1].cell_left
                      : page.scheme == Scheme::kFirstRecirculationWinter ? kPanelLeft
                                                                             : kPageWidth;
      for (std::size_t r = 0; r < kGridRowCount; ++r)
        make_label(sheet, c.cells[r], kNoValue, c.cell_left, kCellTops[r], WindowFont(11, false),
                   kNavy, end - kCellGap - c.cell_left);
    }
  }

  // The four tabs share the control's width, condensed where the font is wider than designed.
  QFont tab_font = client_->font();
  for (int stretch = 100; stretch >= 60; --stretch) {
    tab_font.setStretch(stretch == 100 ? int(QFont::Unstretched) : stretch);
    PageControl1->tabBar()->setFont(tab_font);
    if (PageControl1->tabBar()->sizeHint().width() <= PageControl1->width() - 2) break;
  }

  // Each line of a panel is centred in it, condensed where it is wider than the panel.
  auto make_panel = [&](const char* name, const QColor& colour, const VariantPanel& texts,
                        const PanelLines& lines) {
    auto* panel = new QFrame(TabSheet[PageIndex(Scheme::kFirstRecirculationWinter)]);
    panel->setObjectName(QString::fromUtf8(name));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);
    panel->setGeometry(kPanelLeft, 16, kPanelWidth, 113);
    panel->setAutoFillBackground(true);
    SetColour(panel, QPalette::Window, colour);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const bool heading = i == 0;
      QLabel* label = make_label(panel, lines[i].number, QString::fromUtf8(texts.lines[i]), 0,
                                 lines[i].top, WindowFont(11, heading, heading), kMaroon,
                                 kPanelWidth - 2);
      label->move((kPanelWidth - label->width()) / 2, lines[i].top);
    }
    panel->hide();
    return panel;
  };
  Panel1 = make_panel("Panel1", QApplication::palette().color(QPalette::Button), kVariant1Panel,
                      kPanel1Lines);
  Panel2 = make_panel("Panel2", kAqua, kVariant2Panel, kPanel2Lines);

  for (std::size_t i = 0; i < std::size(kResultLabels); ++i)
    make_label(client_, kResultLabels[i], QString(), 96, kResultTops[i], WindowFont(11, true),
               kTeal, kResultWidth);

  // Tab stops: the twelve fields top to bottom, the page control, the button.
  QWidget* previous = nullptr;
  for (const InputRow& row : kRows) {
    if (previous) setTabOrder(previous, Edit(row.edit));
    previous = Edit(row.edit);
  }
  setTabOrder(previous, PageControl1);
  setTabOrder(PageControl1, BitBtn1);
}

void TForm1::SetBackground(const QColor& colour) {
  SetColour(this, QPalette::Window, colour);
  SetColour(client_, QPalette::Window, colour);
}

void TForm1::WriteLabel(int number, const QString& text) {
  QLabel* label = Label(number);
  label->setText(text);
  label->adjustSize();
  if (width_.at(number) > 0) FitWidth(label, width_.at(number));
}

bool TForm1::Enter(void (TForm1::*command)()) {
  return RunCommand(separator_, [this, command] { (this->*command)(); });
}

void TForm1::keyPressEvent(QKeyEvent* event) {
  // Qt clicks a default button on Enter only inside dialogs. Fields, the page tabs and the
  // client area leave Enter to the window; the button clicks itself when it has the focus.
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
      BitBtn1->isVisible()) {
    BitBtn1->click();
    return;
  }
  QMainWindow::keyPressEvent(event);
}

InputTexts TForm1::FieldTexts(std::array<QByteArray, kInputCount>& storage) const {
  InputTexts views;
  for (int i = 0; i < kInputCount; ++i) {
    storage[i] = Edit(kInputFields[i])->text().toUtf8();
    views[i] = std::string_view(storage[i].constData(), size_t(storage[i].size()));
  }
  return views;
}

void TForm1::FocusRefusedField() {
  const std::optional<int> input = outcome_.refused_input;
  if (!input) return;
  QLineEdit* field = InputField(*input);
  field->setFocus(Qt::OtherFocusReason);
  field->selectAll();
}

void TForm1::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LocaleChange) separator_ = SystemDecimalSeparator();
  QMainWindow::changeEvent(event);
}

std::optional<std::size_t> TForm1::ShowingPage() const {
  for (std::size_t i = 0; i < kPages.size(); ++i)
    if (TabSheet[i]->isVisible()) return i;
  return std::nullopt;
}

void TForm1::BitBtn1Click() {
  const std::optional<std::size_t> showing = ShowingPage();
  const std::optional<Scheme> scheme =
      showing ? std::optional(kPages[*showing].scheme) : std::nullopt;
  std::array<QByteArray, kInputCount> texts;
  outcome_ = CalculateOutcome(InputsFromTexts(FieldTexts(texts)), scheme, separator_,
                              outcome_.state);
  if (!outcome_.completed()) throw *outcome_.fault;
  ShowOutcome();
}

void TForm1::ShowOutcome() {
  const PageTexts& page = outcome_.texts;
  if (outcome_.scheme) {
    const std::vector<ColumnPlace>& columns = kGridPlaces[PageIndex(*outcome_.scheme)];
    for (std::size_t k = 0; k < page.cells.size(); ++k)
      for (std::size_t r = 0; r < kGridRowCount; ++r)
        WriteLabel(columns[k].cells[r], QString::fromStdString(page.cells[k][r]));
    if (page.variant) {
      Panel1->setVisible(page.variant == &kVariant1Panel);
      Panel2->setVisible(page.variant == &kVariant2Panel);
    }
  }
  const std::array<std::string_view, 5> lines = page.results.InOrder();
  for (std::size_t i = 0; i < lines.size(); ++i)
    WriteLabel(kResultLabels[i], QString::fromUtf8(lines[i].data(), qsizetype(lines[i].size())));
  WriteLabel(kStatusLabel, QStringLiteral("ГОТОВО!"));
}

void TForm1::SetPrintDialog(PrintDialog dialog) {
  print_dialog_ = std::move(dialog);
}

void TForm1::N2Click() {
  if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  // Whatever happens below, the window gets back its normal look.
  struct NormalLook {
    TForm1* form;
    ~NormalLook() {
      form->SetBackground(QApplication::palette().color(QPalette::Button));
      form->BitBtn1->show();
      form->WriteLabel(kPrintTitleLabel, QString());
    }
  } normal_look{this};

  if (!ConfirmPrinting(print_dialog_, *printer_, this)) return;
  const int page = PageControl1->currentIndex();
  if (page >= 0 && std::size_t(page) < kPages.size())
    WriteLabel(kPrintTitleLabel, QString::fromUtf8(kPages[std::size_t(page)].print_title));
  SetBackground(Qt::white);
  BitBtn1->hide();
  HandleStatus(PrintClientArea(*printer_));
}

Status TForm1::PrintClientArea(QPrinter& printer) {
  // The client area without caption and menu bar, as a picture; on paper it keeps the size it
  // has on a 96 dpi screen.
  const QPixmap picture = client_->grab();
  const QSizeF size = picture.deviceIndependentSize();
  printer.setDocName(windowTitle());
  return PrintPage(printer, [&](QPainter& painter) {
    const double x_scale = printer.logicalDpiX() / 96.0, y_scale = printer.logicalDpiY() / 96.0;
    painter.drawPixmap(QRectF(0, 0, size.width() * x_scale, size.height() * y_scale), picture,
                       QRectF(picture.rect()));
  });
}

TForm1::~TForm1() = default;

DiagramWindow* TForm1::Diagram() {
  if (!diagram_) diagram_ = std::make_unique<DiagramWindow>(separator_);
  return diagram_.get();
}

void TForm1::DiagramActionClick() {
  DiagramWindow* window = Diagram();
  window->show();
  window->raise();
  window->activateWindow();
}

void TForm1::FollowCalculation() {
  if (!outcome_.completed()) {
    if (diagram_) diagram_->CalculationFaulted();
    return;
  }
  // With no page showing no scheme ran, and there is nothing to draw.
  if (outcome_.scheme) Diagram()->CalculationCompleted(outcome_);
}

void TForm1::N4Click() {
  close();
}

void TForm1::Button2Click() {
  close();
}

void TForm1::N6Click() {
  Form2->exec();
}

void TForm1::Image1Click() {
  // The showing page's picture; page 4's by the heater variant its calculation chose. A picture
  // that cannot be loaded leaves the one shown before.
  const std::optional<std::size_t> showing = ShowingPage();
  if (!showing) return;
  const SchemePicture& file = PictureOf(kPages[*showing].scheme, outcome_.state.heater_variant);
  QImage picture;
  if (HandleStatus(LoadJpegPicture(QString::fromUtf8(file.file), picture)))
    Image1->SetPicture(std::move(picture));
}

}  // namespace airwash
