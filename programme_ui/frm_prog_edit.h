#pragma once
// The programme editor: a name, a start and an end time, a day in the calendar, a channel and the
// important flag, for a new programme or one of the table. NewProgramme and EditProgramme load it
// afresh for each use; it unloads itself when it closes, and the list window is shown again.

#include <QDialog>

class QCalendarWidget;
class QDate;
class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

class frmProgEdit : public QDialog
{
    Q_OBJECT

  public:
    explicit frmProgEdit(QWidget* parent = nullptr);
    ~frmProgEdit() override;

    // The editor open now, or nullptr.
    static frmProgEdit* Loaded();

    // The slot being edited, in decimal, or "-1" for a new programme.
    QString Tag;

    QLabel* lblName;
    QLineEdit* txtName;
    QLabel* lblStart;
    QLineEdit* txtStart;
    QLabel* lblEnd;
    QLineEdit* txtEnd;
    QLabel* lblWhen;
    QCalendarWidget* calWhen;
    QLabel* lblChannel;
    QComboBox* selChannel;
    QCheckBox* chkImportant;
    QPushButton* btnCancel;
    QToolButton* btnHelp;
    QPushButton* btnAccept;

    // Gives the control the focus and sends it the End key, so that the caret stands after its text.
    static void FocusWithEndKey(QWidget* control);
    // Hides the window and lets it go once control is back in the event loop.
    void Unload();
    // Selects the day in the calendar, the day that digits typed into it then start from.
    void SetCalendarDate(const QDate& date);

  public slots:
    // Esc clicks "&Cancel".
    void reject() override;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void CreateControls();
    void LayOutControls();
    void Form_Load();
    void Form_QueryUnload(QCloseEvent* event);
    void btnAccept_MouseDown(Qt::KeyboardModifiers shift);
    void btnAccept_Click();
    bool AcceptKey(const QKeyEvent* key);
    void StoreAsNew();
    void btnCancel_Click();
    void btnHelp_Click();

    // The calendar's grid of days, and whether it is being handed a key of ours.
    QWidget* m_calendarDays = nullptr;
    bool m_calendarTakesKey = false;
};
