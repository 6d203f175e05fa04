// The main window TForm1: twelve input fields, the four pages of point values, the result lines,
// the calculate button, the picture area and the menu, with their commands.
#pragma once

#include <QImage>
#include <QMainWindow>
#include <QPrinter>
#include <array>
#include <memory>
#include <optional>

#include "calculation.h"
#include "design_window.h"
#include "field_value.h"
#include "outcome.h"
#include "print_dialog.h"

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;

namespace airwash {

class DiagramWindow;

// The picture area: draws its picture at its own size from the top-left corner, clipped to the
// area, and reports a click.
class TImage : public QWidget {
  Q_OBJECT
 public:
  explicit TImage(QWidget* parent = nullptr);
  const QImage& Picture() const { return picture_; }
  void SetPicture(QImage picture);

 signals:
  void clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QImage picture_;
  bool pressed_ = false;
};

class ProjectCommands;

// The commands of the project files and of the report reach it through DesignWindow only.
class TForm1 : public QMainWindow, public DesignWindow {
  Q_OBJECT
 public:
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  // Controls, by their names (also their object names).
  QLineEdit* Edit(int number) const { return edits_.at(number); }
  QLabel* Label(int number) const { return labels_.at(number); }
  // The field of an input, by its place in input order (kInputs).
  QLineEdit* InputField(int input) const;
  QTabWidget* PageControl1 = nullptr;
  std::array<QWidget*, 4> TabSheet{};  // TabSheet[0] is TabSheet1
  QFrame* Panel1 = nullptr;
  QFrame* Panel2 = nullptr;
  QPushButton* BitBtn1 = nullptr;
  TImage* Image1 = nullptr;
  QMenu* N1 = nullptr;                  // "Файл"
  QAction* N2 = nullptr;                // "Печать"
  QAction* N3 = nullptr;                // separator
  QAction* N4 = nullptr;                // "Выход"
  QMenu* N5 = nullptr;                  // "Справка"
  QAction* N6 = nullptr;                // "О программе"
  ProjectCommands* Projects = nullptr;  // the project files' items of "Файл" and the title
  QMenu* ViewMenu = nullptr;            // "Вид", between "Файл" and "Справка"
  QAction* DiagramAction = nullptr;     // "I-d диаграмма", F2

  // The I-d diagram window, made on first use; it follows every calculation from then on.
  DiagramWindow* Diagram();

  const CalculationState& State() const { return outcome_.state; }

  // DesignWindow.
  std::optional<WindowDesign> GetDesign(std::string* fault = nullptr) const override;
  void SetDesign(const WindowDesign& design) override;
  Scheme GetPage() const override;
  void SetPage(Scheme scheme) override;
  HeaterVariant GetHeaterVariant() const override { return outcome_.state.heater_variant; }
  void SetHeaterVariant(HeaterVariant variant) override { outcome_.state.heater_variant = variant; }
  bool Calculate() override;
  // The outcome of the last click of "Расчёт" (an empty one before the first).
  const Outcome& LastOutcome() const override { return outcome_; }
  char32_t DecimalSeparator() const override { return separator_; }
  // With periods, the title bar names the period the fields show.
  void SetTitle(const QString& title) override;
  QWidget* DialogParent() override { return this; }

  // The print dialog in place of the system's (see print_dialog.h).
  void SetPrintDialog(PrintDialog dialog);

  // Writes a label's text, kept within the room the window gives the label (condensed where
  // it is wider).
  void WriteLabel(int number, const QString& text);

  // The commands. They raise faults; the controls enter them through the command boundary.
  void BitBtn1Click();
  void N2Click();
  void N4Click();
  void N6Click();
  void Image1Click();
  void Button2Click();
  void DiagramActionClick();

 protected:
  void changeEvent(QEvent* event) override;
  // Leaving with unsaved changes to an open project file asks first.
  void closeEvent(QCloseEvent* event) override;
  // Enter anywhere in the window clicks the default button "Расчёт".
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // The client area's controls, built from the geometry tables (PERV_ZIMA_geometry.h).
  void CreateControls();
  void CreateInputRows();
  void CreateButtonAndPicture();
  void CreatePages();  // the page control, its tabs and their grids
  void CreateVariantPanels();
  void SetTabOrder();
  // A label named Label<number>, kept within `width` pixels (0: any) when written.
  QLabel* MakeLabel(QWidget* parent, int number, const QString& text, int left, int top,
                    const QFont& font, const QColor& colour, int width = 0);
  void CreateMenu();
  // The project files' items in "Файл" above "Печать"; their title follows every edit.
  void CreateProjectCommands();
  // The page showing, by its place among the tabs: the selected page of a shown window.
  std::optional<std::size_t> ShowingPage() const;
  // Writes a completed calculation's texts into the showing page and the result lines.
  void ShowOutcome();
  // Hands the diagram window the outcome of a calculation the button ran.
  void FollowCalculation();
  // Runs a command through the boundary that hands its fault to the application's handler;
  // false when it faulted.
  bool Enter(void (TForm1::*command)());
  // After a calculation refused an input: its field gets the focus, its text selected.
  void FocusRefusedField();
  // The twelve field texts in input order; `storage` keeps the bytes the views point into.
  InputTexts FieldTexts(std::array<QByteArray, kInputCount>& storage) const;
  void SetBackground(const QColor& colour);
  // Prints the client area's picture as one page at the top-left, scaled from 96 dpi.
  Status PrintClientArea(QPrinter& printer);

  static constexpr int kLastEdit = 12;             // Edit1 to Edit12
  static constexpr int kLastLabel = 170;           // Label1 to Label170
  std::array<QLineEdit*, kLastEdit + 1> edits_{};  // edits_[n] is Edit<n>
  std::array<QLabel*, kLastLabel + 1> labels_{};   // labels_[n] is Label<n>
  std::array<int, kLastLabel + 1> width_{};        // room a label's text must keep within; 0: any
  // The values SetDesign wrote, each with the text it wrote for it (field_value.h).
  std::array<std::optional<SetValue>, kInputCount> set_values_{};
  // A design with periods: the one set (its common values stay as set), the period the fields
  // show, and the other period's texts and set values while its page is not selected.
  struct PeriodFields {
    std::array<QString, kInputCount> texts;
    std::array<std::optional<SetValue>, kInputCount> set_values;
  };
  std::optional<Design> periods_design_;
  Period shown_period_ = Period::kWarm;
  std::array<PeriodFields, 2> period_fields_{};  // by Period; the shown one's is in the fields
  QString title_;                                // as SetTitle was given it
  // Selecting a page of the other period: the fields' texts kept, the other period's shown.
  void ShowPeriodOf(Scheme scheme);
  // One period's values as its texts stand (the shown one's from the fields).
  std::optional<Design::Inputs> PeriodValues(Period period, std::string* fault) const;
  QWidget* client_ = nullptr;  // the client area: everything but the menu bar
  Outcome outcome_;            // of the last calculation; its state is where the next one starts
  char32_t separator_ = U'.';
  std::unique_ptr<QPrinter> printer_;  // made on first use: opening the printer system is slow
  PrintDialog print_dialog_;
  std::unique_ptr<DiagramWindow> diagram_;
};

}  // namespace airwash
