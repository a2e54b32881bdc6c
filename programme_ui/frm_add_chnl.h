#pragma once
// The new-channel dialog: a name, a four-character ID and, if the user likes, the channel's number
// on their receiver, for a channel that the programme editor did not know. ResolveChannel loads it
// afresh for each use, runs it modally and reads it once it is hidden.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class frmAddChnl : public QDialog
{
    Q_OBJECT

  public:
    explicit frmAddChnl(QWidget* parent = nullptr);

    // True when the user gave up from the close box; false when "&Add" accepted the entries.
    bool UserAbort = false;

    QLabel* lblName;
    QLineEdit* txtName;
    QLabel* lblID;
    QLineEdit* txtID;
    QLabel* lblNumber;
    QLineEdit* txtNumber;
    QPushButton* btnAdd;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void LayOutControls();
    void Form_Load();
    void Form_QueryUnload(QCloseEvent* event);
    void btnAdd_Click();
    // The ID box holds at most four characters, pasted or set; the rest is cut off.
    void KeepFourCharactersOfID(const QString& text);
    // A typed character, changed or dropped (made null) before it reaches the box.
    static void txtID_KeyPress(QChar& key);
    static void txtNumber_KeyPress(QChar& key);

    bool EntriesPass();
    bool Refuse(const QString& text, QLineEdit* box);
    bool FilterTypedText(QLineEdit* box, QKeyEvent* event);
};
