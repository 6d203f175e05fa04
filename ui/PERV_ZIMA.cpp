/*
 * Builds the main window and carries its input fields through a calculation to the result labels,
 * the diagram and the printer. A click on the button runs Calculate, which goes through Enter to
 * BitBtn1Click and, on success, ShowOutcome; afterwards FollowCalculation passes the result to the
 * diagram. outcome_ is the state they share: it also feeds the next calculation and the choice of
 * picture. When the design has periods, the fields show one period at a time, and period_fields_
 * holds the texts of a period while it is not shown.
 */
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
#include "PERV_ZIMA_geometry.h"
#include "calculation.h"
#include "command_boundary.h"
#include "decimal_separator.h"
#include "diagram_window.h"
#include "field_value.h"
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
using namespace form_geometry;

const QString kHint = QStringLiteral("Значения ненужных параметров вводить равными \"0\"");
const QString kNoValue = QStringLiteral("*****");

// Keeps a label within the width the window gives it: where the platform's font is wider than
// the designed one, or a value is longer than the design allowed for, the text is drawn
// condensed instead of running into its neighbour or out of sight.
void FitWidth(QLabel* label, int width) {
  QFont font = label->font();
  // The label may still be condensed for an earlier, longer text, so measuring starts again from
  // the normal width.
  font.setStretch(QFont::Unstretched);
  label->setFont(font);
  label->adjustSize();
  // A label that fits stays unstretched. Otherwise the search starts one above the proportional
  // estimate: a label 150 wide with room for 100 starts at 100 * 100 / 150 + 1 = 67 and goes down
  // by one until it fits or has tried 1.
  if (label->width() <= width) return;
  // Widths shrink in proportion to the stretch, give or take the rounding of each glyph.
  for (int stretch = std::min(99, 100 * width / label->width() + 1);
       label->width() > width && stretch >= 1; --stretch) {
    font.setStretch(stretch);
    label->setFont(font);
    label->adjustSize();
  }
}

// Changes one colour role and keeps the widget's other colours, which is why it edits a copy of
// the current palette.
void SetColour(QWidget* w, QPalette::ColorRole role, const QColor& colour) {
  QPalette palette = w->palette();
  palette.setColor(role, colour);
  w->setPalette(palette);
}

// The check mark of an OK button, drawn in green.
QIcon CheckMarkIcon() {
  QPixmap pixmap(18, 18);
  // A new pixmap has undefined contents, so it is cleared before the tick is drawn.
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

// Takes over the image and asks for a repaint. The picture is drawn unscaled from the top left
// corner, so what exceeds the widget is cut off, and a null image draws nothing.
void TImage::SetPicture(QImage picture) {
  picture_ = std::move(picture);
  update();
}

void TImage::paintEvent(QPaintEvent*) {
  if (picture_.isNull()) return;
  QPainter painter(this);
  painter.drawImage(0, 0, picture_);
}

// A click is a left press followed by a left release still inside the widget. Dragging out before
// the release cancels it, and a press of another button clears the flag.
void TImage::mousePressEvent(QMouseEvent* event) { pressed_ = event->button() == Qt::LeftButton; }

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
  // The fixed size was only there to make adjustSize choose the starting size; lifting both limits
  // lets the user resize the window.
  client_->setMinimumSize(0, 0);
  client_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  move(165, 3);
  Edit(kRows[0].edit)->setFocus();
  // This comes last because it inserts into the menu and connects to the fields and the page
  // control. It also means that filling the new fields with "0" and adding the pages does not
  // count as an edit.
  CreateProjectCommands();
}

void TForm1::CreateProjectCommands() {
  Projects = new ProjectCommands(*this);
  // Every insertion goes directly before the print action N2, so the entries appear in the order
  // of these calls, with the separator between them and printing.
  N1->insertActions(N2, {Projects->Open, Projects->Save, Projects->SaveAs});
  N1->insertMenu(N2, Projects->Recent);
  N1->insertActions(N2, {Projects->Properties, Projects->Conditions, Projects->Report});
  N1->insertSeparator(N2);
  // textChanged fires for setText as well as for typing, so SetDesign and ShowPeriodOf also reach
  // DesignEdited when they change a field.
  for (int input = 0; input < kInputCount; ++input)
    connect(InputField(input), &QLineEdit::textChanged, Projects, &ProjectCommands::DesignEdited);
  // The fields follow the page's period before the title follows the fields.
  connect(PageControl1, &QTabWidget::currentChanged, this,
          [this](int index) { ShowPeriodOf(kPages[std::size_t(index)].scheme); });
  // Qt calls slots in the order they were connected, so this connection has to stay after the one
  // to ShowPeriodOf.
  connect(PageControl1, &QTabWidget::currentChanged, Projects, &ProjectCommands::DesignEdited);
}

// Inputs are counted from 0 in the order InputsFromTexts expects; kInputFields turns that index
// into the number of the field.
QLineEdit* TForm1::InputField(int input) const { return Edit(kInputFields[input]); }

// The exit command gets here too, because close() sends this event, so every such way out asks
// Projects first.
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
  // The commands go through Enter rather than being connected directly, so a fault thrown in one
  // meets RunCommand before it could reach Qt's event loop.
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
  // SetBackground colours client_ as well as the window, so it can be called only once client_
  // exists.
  SetBackground(QApplication::palette().color(QPalette::Button));
  SetColour(client_, QPalette::WindowText, kNavy);

  for (const FixedLabel& f : kFixedLabels)
    MakeLabel(client_, f.number, QString::fromUtf8(f.text), f.left, f.top,
              WindowFont(f.pixels, true, f.underline), f.colour, f.width);
  CreateInputRows();
  CreateButtonAndPicture();
  CreatePages();
  // The panels are children of a page's sheet, so the pages must exist by now. Likewise
  // SetTabOrder below needs the fields, the page control and the button.
  CreateVariantPanels();
  for (std::size_t i = 0; i < std::size(kResultLabels); ++i)
    MakeLabel(client_, kResultLabels[i], QString(), 96, kResultTops[i], WindowFont(11, true), kTeal,
              kResultWidth);

  SetTabOrder();
}

// Creates a label sized to its text and files it under its number, where WriteLabel looks it up
// later. A positive width is remembered in width_, so texts written afterwards are fitted to the
// same room; 0 leaves the label as wide as its text.
QLabel* TForm1::MakeLabel(QWidget* parent, int number, const QString& text, int left, int top,
                          const QFont& font, const QColor& colour, int width) {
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
}

void TForm1::CreateInputRows() {
  // The input rows. Captions stand level with the field's text; the larger Greek letters a
  // little higher so that their baseline matches.
  for (std::size_t i = 0; i < std::size(kRows); ++i) {
    // kRows and kInputCaptions run in parallel: the entry at index i in each describes the same
    // input.
    const InputRow& row = kRows[i];
    const InputCaption& text = kInputCaptions[i];
    const QFont caption_font = WindowFont(13, true);
    std::vector<QWidget*> hinted;
    if (text.caption2) {
      hinted.push_back(MakeLabel(client_, row.caption_label, QString::fromUtf8(text.caption), 32,
                                 row.top - 6, caption_font, kNavy, kCaptionWidth));
      hinted.push_back(MakeLabel(client_, row.caption2_label, QString::fromUtf8(text.caption2), 32,
                                 row.top + 8, caption_font, kNavy, kCaptionWidth));
    } else {
      hinted.push_back(MakeLabel(client_, row.caption_label, QString::fromUtf8(text.caption), 32,
                                 row.top + 2, caption_font, kNavy, kCaptionWidth));
    }
    int symbol_left = 416;
    if (text.greek) {
      const QString greek = QString::fromUtf8(text.greek);
      QLabel* g = MakeLabel(client_, row.greek_label, greek, greek.startsWith(u' ') ? 416 : 420,
                            row.top - 2, WindowFont(19, true), kRed);
      hinted.push_back(g);
      // right() is the last column inside the label, not the one after it: a letter at 420 that is
      // 12 wide ends at 431, and the symbol starts at 432.
      symbol_left = g->geometry().right() + 1;
    }
    QLabel* symbol =
        MakeLabel(client_, row.symbol_label, QString::fromUtf8(text.symbol), symbol_left,
                  row.top + 2, WindowFont(13, true), kRed, kSymbolRight - symbol_left);
    hinted.push_back(symbol);
    if (text.greek) {  // the Greek letter's baseline and the rest's
      QLabel* g = Label(row.greek_label);
      // A text's baseline is its top plus its font's ascent. With the symbol at 100 and an ascent
      // of 12 the baseline is 112, so a Greek letter with an ascent of 17 moves to 95. The
      // symbol's font is read back from the label because fitting may have changed it.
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
}

void TForm1::CreateButtonAndPicture() {
  BitBtn1 = new QPushButton(QStringLiteral("Расчёт"), client_);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  BitBtn1->setGeometry(458, 340, 111, 33);
  BitBtn1->setFont(WindowFont(13, true));
  SetColour(BitBtn1, QPalette::ButtonText, kNavy);
  BitBtn1->setIcon(CheckMarkIcon());
  BitBtn1->setIconSize(QSize(18, 18));
  BitBtn1->setDefault(true);
  // Connected to Calculate and not straight to BitBtn1Click, so that the refused field gets the
  // focus and the diagram is told of the outcome.
  connect(BitBtn1, &QPushButton::clicked, this, [this] { Calculate(); });

  Image1 = new TImage(client_);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setGeometry(576, 54, 193, 313);
  connect(Image1, &TImage::clicked, this, [this] { Enter(&TForm1::Image1Click); });
}

void TForm1::CreatePages() {
  PageControl1 = new QTabWidget(client_);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  PageControl1->setGeometry(240, 376, 537, 193);
  PageControl1->tabBar()->setExpanding(false);
  PageControl1->setUsesScrollButtons(false);
  PageControl1->setElideMode(Qt::ElideNone);
  // One index ties a page together: tab i, TabSheet[i], kPages[i] and kGridPlaces[i] belong to the
  // same scheme, and PageIndex gives that index for a scheme. A page added or moved in one table
  // has to change in the others.
  for (std::size_t i = 0; i < kPages.size(); ++i) {
    const Page& page = kPages[i];
    // Made without a parent because addTab hands the sheet to the tab widget, which then owns it.
    auto* sheet = new QWidget;
    sheet->setFont(client_->font());
    sheet->setObjectName(QStringLiteral("TabSheet%1").arg(i + 1));
    TabSheet[i] = sheet;
    PageControl1->addTab(sheet, QString::fromUtf8(page.caption));
    // The loop below indexes columns by the page's points, so the two tables must have the same
    // length. The check is present only in builds with assertions.
    Q_ASSERT(kGridPlaces[i].size() == page.points.size());
    const std::vector<ColumnPlace>& columns = kGridPlaces[i];
    for (std::size_t k = 0; k < page.points.size(); ++k) {
      const ColumnPlace& c = columns[k];
      MakeLabel(sheet, c.letter_label, QString::fromUtf8(page.points[k].letter), c.letter_left, 10,
                WindowFont(19, true), c.colour);
      // A cell's room ends before the next column, or the variant panels, or the page's edge.
      const int end = k + 1 < columns.size()                             ? columns[k + 1].cell_left
                      : page.scheme == Scheme::kFirstRecirculationWinter ? kPanelLeft
                                                                         : kPageWidth;
      // The width passed here is also stored for WriteLabel, so a result longer than the
      // placeholder is condensed into the cell instead of covering the next column.
      for (std::size_t r = 0; r < kGridRowCount; ++r)
        MakeLabel(sheet, c.cells[r], kNoValue, c.cell_left, kCellTops[r], WindowFont(11, false),
                  kNavy, end - kCellGap - c.cell_left);
    }
  }

  // The four tabs share the control's width, condensed where the font is wider than designed.
  QFont tab_font = client_->font();
  // Tries the normal width, then 99 down to 60, and keeps the first stretch at which the tab bar's
  // wanted width fits. If none does, 60 stays. Scroll buttons and shortened captions are switched
  // off above, so condensing is the only remedy for tabs that are too wide.
  for (int stretch = 100; stretch >= 60; --stretch) {
    tab_font.setStretch(stretch == 100 ? int(QFont::Unstretched) : stretch);
    PageControl1->tabBar()->setFont(tab_font);
    if (PageControl1->tabBar()->sizeHint().width() <= PageControl1->width() - 2) break;
  }
}

void TForm1::CreateVariantPanels() {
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
      QLabel* label =
          MakeLabel(panel, lines[i].number, QString::fromUtf8(texts.lines[i]), 0, lines[i].top,
                    WindowFont(11, heading, heading), kMaroon, kPanelWidth - 2);
      // Centring has to wait until MakeLabel has fitted the text, since only then is the width
      // final: a label 60 wide in a panel of 100 would start at 20.
      label->move((kPanelWidth - label->width()) / 2, lines[i].top);
    }
    // Both panels stay hidden until ShowOutcome shows the one that belongs to the calculated
    // variant.
    panel->hide();
    return panel;
  };
  Panel1 = make_panel("Panel1", QApplication::palette().color(QPalette::Button), kVariant1Panel,
                      kPanel1Lines);
  Panel2 = make_panel("Panel2", kAqua, kVariant2Panel, kPanel2Lines);
}

void TForm1::SetTabOrder() {
  // Tab stops: the twelve fields top to bottom, the page control, the button.
  QWidget* previous = nullptr;
  for (const InputRow& row : kRows) {
    if (previous) setTabOrder(previous, Edit(row.edit));
    previous = Edit(row.edit);
  }
  // After the loop previous is the last field, so the chain continues from there.
  setTabOrder(previous, PageControl1);
  setTabOrder(PageControl1, BitBtn1);
}

// client_ fills its own background and has a palette of its own, so colouring the window alone
// would not show behind the controls.
void TForm1::SetBackground(const QColor& colour) {
  SetColour(this, QPalette::Window, colour);
  SetColour(client_, QPalette::Window, colour);
}

// Replaces a label's text and fits it again to the width given when the label was made. Because
// FitWidth starts from the normal width, a short text after a long one is no longer condensed.
void TForm1::WriteLabel(int number, const QString& text) {
  QLabel* label = Label(number);
  label->setText(text);
  label->adjustSize();
  if (width_.at(number) > 0) FitWidth(label, width_.at(number));
}

// Runs a member command through RunCommand with the current separator. Calculate takes the result
// as whether the command ran to its end without a fault.
bool TForm1::Enter(void (TForm1::*command)()) {
  return RunCommand(separator_, [this, command] { (this->*command)(); });
}

void TForm1::keyPressEvent(QKeyEvent* event) {
  // Qt clicks a default button on Enter only inside dialogs. Fields, the page tabs and the
  // client area leave Enter to the window; the button clicks itself when it has the focus.
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  // The keypad's Enter carries KeypadModifier, which is masked out so that both Enter keys work,
  // while Ctrl+Enter and the like pass on. The button is hidden during printing, and Enter then
  // starts nothing.
  if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
      BitBtn1->isVisible()) {
    BitBtn1->click();
    return;
  }
  QMainWindow::keyPressEvent(event);
}

// The returned views point into the byte arrays in storage, so the caller has to keep storage
// alive and unchanged while it uses them.
InputTexts TForm1::FieldTexts(std::array<QByteArray, kInputCount>& storage) const {
  InputTexts views;
  for (int i = 0; i < kInputCount; ++i) {
    storage[i] = Edit(kInputFields[i])->text().toUtf8();
    views[i] = std::string_view(storage[i].constData(), size_t(storage[i].size()));
  }
  return views;
}

// Selecting the whole text lets the user type the correction straight over it. A fault that is not
// tied to one input leaves the focus where it was.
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

// A sheet is visible only if its tab is current and the window itself is shown, so a hidden window
// gives no page. GetPage, in contrast, goes by the current tab and falls back to the first page.
std::optional<std::size_t> TForm1::ShowingPage() const {
  for (std::size_t i = 0; i < kPages.size(); ++i)
    if (TabSheet[i]->isVisible()) return i;
  return std::nullopt;
}

bool TForm1::Calculate() {
  const bool completed = Enter(&TForm1::BitBtn1Click);
  // outcome_ was stored before the fault was thrown, so refused_input is still there after Enter
  // has returned.
  if (!completed) FocusRefusedField();
  FollowCalculation();
  return completed;
}

// Reads the inputs of one period, from the live fields if that period is shown and otherwise from
// the texts kept when it was last left or set. Without a design with periods the fields are read
// whichever period is asked for. The first text that cannot be read ends the work with nullopt, so
// a partly filled set is never returned.
std::optional<Design::Inputs> TForm1::PeriodValues(Period period, std::string* fault) const {
  const bool shown = !periods_design_ || period == shown_period_;
  const PeriodFields& kept = period_fields_[std::size_t(period)];
  Design::Inputs values;
  for (int input = 0; input < kInputCount; ++input) {
    const QString text = shown ? InputField(input)->text() : kept.texts[std::size_t(input)];
    const std::optional<SetValue>& set =
        shown ? set_values_[std::size_t(input)] : kept.set_values[std::size_t(input)];
    const std::optional<Fixed4> value = ReadFieldValue(text, set, separator_, fault);
    if (!value) return std::nullopt;
    values[std::size_t(input)] = *value;
  }
  return values;
}

std::optional<WindowDesign> TForm1::GetDesign(std::string* fault) const {
  if (!periods_design_) {
    // The period named here makes no difference: without periods_design_, PeriodValues reads the
    // fields for either one.
    const std::optional<Design::Inputs> values = PeriodValues(Period::kWarm, fault);
    if (!values) return std::nullopt;
    Design design;
    design.inputs = *values;
    return design;
  }
  // A value edited on a page is its period's; the common values stay as they were set.
  Design design = *periods_design_;
  for (Period period : kPeriods) {
    const std::optional<Design::Inputs> values = PeriodValues(period, fault);
    if (!values) return std::nullopt;
    for (int input = 0; input < kInputCount; ++input)
      design.SetOf(period, input, (*values)[std::size_t(input)]);
  }
  return design;
}

// Puts a design into the window, replacing what the fields held. For a design with periods, the
// kept texts of every period and the shown period are set before any field is written, because
// setText emits textChanged and DesignEdited then runs in the middle of this method.
void TForm1::SetDesign(const WindowDesign& design) {
  periods_design_.reset();
  if (design.HasPeriods()) {
    periods_design_ = design;
    shown_period_ = PeriodOf(GetPage());
    for (Period period : kPeriods) {
      PeriodFields& fields = period_fields_[std::size_t(period)];
      for (int input = 0; input < kInputCount; ++input) {
        const SetValue set = WriteValue(design.InputOf(period, input), separator_);
        fields.texts[std::size_t(input)] = set.text;
        fields.set_values[std::size_t(input)] = set;
      }
    }
  }
  for (int input = 0; input < kInputCount; ++input) {
    const SetValue set = WriteValue(design.InputOf(shown_period_, input), separator_);
    // Stored before setText for the same reason: slots that run on the change find the value that
    // belongs to the new text.
    set_values_[std::size_t(input)] = set;
    InputField(input)->setText(set.text);
  }
  // The title is set again because the design may have gained or lost its periods, and the shown
  // period may have changed.
  SetTitle(title_);
}

// Exchanges the fields' contents when the new page belongs to another period. The texts being left
// are saved exactly as typed, readable or not, before the other period's texts overwrite them;
// without that step the user's edits would be lost.
void TForm1::ShowPeriodOf(Scheme scheme) {
  const Period period = PeriodOf(scheme);
  if (!periods_design_ || period == shown_period_) return;
  PeriodFields& leaving = period_fields_[std::size_t(shown_period_)];
  for (int input = 0; input < kInputCount; ++input) {
    leaving.texts[std::size_t(input)] = InputField(input)->text();
    leaving.set_values[std::size_t(input)] = set_values_[std::size_t(input)];
  }
  shown_period_ = period;
  const PeriodFields& shown = period_fields_[std::size_t(period)];
  for (int input = 0; input < kInputCount; ++input) {
    set_values_[std::size_t(input)] = shown.set_values[std::size_t(input)];
    InputField(input)->setText(shown.texts[std::size_t(input)]);
  }
  SetTitle(title_);
}

void TForm1::SetTitle(const QString& title) {
  // title_ keeps the title without the period, so calling SetTitle(title_) again replaces the
  // suffix instead of adding a second one.
  title_ = title;
  setWindowTitle(periods_design_ ? title + QStringLiteral(" — ") +
                                       QString::fromUtf8(PeriodInText(shown_period_))
                                 : title);
}

Scheme TForm1::GetPage() const {
  const int index = PageControl1->currentIndex();
  return kPages[index >= 0 && std::size_t(index) < kPages.size() ? std::size_t(index) : 0].scheme;
}

// A real change of tab emits currentChanged, so the fields change period and DesignEdited runs
// just as if the user had clicked the tab.
void TForm1::SetPage(Scheme scheme) { PageControl1->setCurrentIndex(int(PageIndex(scheme))); }

void TForm1::BitBtn1Click() {
  const std::optional<std::size_t> showing = ShowingPage();
  const std::optional<Scheme> scheme =
      showing ? std::optional(kPages[*showing].scheme) : std::nullopt;
  // Declared here so that the bytes behind the input views last through the call to
  // CalculateOutcome.
  std::array<QByteArray, kInputCount> texts;
  // The state of the previous outcome goes in as the starting state, and the new outcome replaces
  // it whether or not the calculation completed.
  outcome_ =
      CalculateOutcome(InputsFromTexts(FieldTexts(texts)), scheme, separator_, outcome_.state);
  if (!outcome_.completed()) throw *outcome_.fault;
  ShowOutcome();
}

void TForm1::ShowOutcome() {
  const PageTexts& page = outcome_.texts;
  // With no page showing there is no scheme and no grid to fill, but the result lines and the
  // status are still written.
  if (outcome_.scheme) {
    const std::vector<ColumnPlace>& columns = kGridPlaces[PageIndex(*outcome_.scheme)];
    for (std::size_t k = 0; k < page.cells.size(); ++k)
      for (std::size_t r = 0; r < kGridRowCount; ++r)
        WriteLabel(columns[k].cells[r], QString::fromStdString(page.cells[k][r]));
    // variant points at one of the two constant panel texts, so comparing addresses tells which
    // one was chosen and shows exactly that panel. A null variant leaves both panels as they are.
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

void TForm1::SetPrintDialog(PrintDialog dialog) { print_dialog_ = std::move(dialog); }

void TForm1::N2Click() {
  // Created at the first print and kept in the window, so later prints use the same printer
  // object.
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
  // The white background, the hidden button and the title must be in place before PrintClientArea
  // takes its picture of the client area.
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
    // Scales from screen units of 1/96 inch to printer dots. At 600 dpi the factor is 6.25, so a
    // width of 782 becomes 4887.5 dots. The target uses the device-independent size and the source
    // the real pixels, so a high-density screen does not enlarge the print.
    const double x_scale = printer.logicalDpiX() / 96.0, y_scale = printer.logicalDpiY() / 96.0;
    painter.drawPixmap(QRectF(0, 0, size.width() * x_scale, size.height() * y_scale), picture,
                       QRectF(picture.rect()));
  });
}

// Defined here because deleting the diagram through its unique_ptr needs the complete
// DiagramWindow type.
TForm1::~TForm1() = default;

// Creates the diagram window at the first request and returns the same one afterwards. The form
// keeps ownership.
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

// A fault is reported only to a diagram that already exists, while a completed calculation creates
// one if needed, so opening the window later shows that result. Creating it here does not show it.
void TForm1::FollowCalculation() {
  if (!outcome_.completed()) {
    if (diagram_) diagram_->CalculationFaulted();
    return;
  }
  // With no page showing no scheme ran, and there is nothing to draw.
  if (outcome_.scheme) Diagram()->CalculationCompleted(outcome_);
}

void TForm1::N4Click() { close(); }

void TForm1::Button2Click() { close(); }

void TForm1::N6Click() { Form2->exec(); }

void TForm1::Image1Click() {
  // The showing page's picture; page 4's by the heater variant its calculation chose. A picture
  // that cannot be loaded leaves the one shown before.
  const std::optional<std::size_t> showing = ShowingPage();
  if (!showing) return;
  // The variant comes from the last outcome's state, so the picture matches the latest calculation
  // and not the texts now in the fields.
  const SchemePicture& file = PictureOf(kPages[*showing].scheme, outcome_.state.heater_variant);
  QImage picture;
  if (HandleStatus(LoadJpegPicture(QString::fromUtf8(file.file), picture)))
    Image1->SetPicture(std::move(picture));
}

}  // namespace airwash
