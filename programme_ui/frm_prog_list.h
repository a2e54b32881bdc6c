#pragma once
// The programme list: every programme as a tree of years, months, days and programmes, with the ways
// on to the editor, deleting, and the way back to the guide. Loaded at its first use and kept until
// the program ends; its close box only hides it.

#include <QWidget>
#include <functional>

class QKeyEvent;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

class frmProgList : public QWidget
{
    Q_OBJECT

  public:
    explicit frmProgList(QWidget* parent = nullptr);
    ~frmProgList() override;

    // The list window of the run: loaded at the first call.
    static frmProgList& Load();
    // The loaded list window, or nullptr before it is loaded and after it is unloaded.
    static frmProgList* Loaded();

    // What "&Close" and the close box return to: the guide redrawn and the main window shown.
    // Start-up sets it, so that this window need not know the main window.
    static void SetReturnToGuide(std::function<void()> action);

    // A node's key ("year_2007", "month_200711", "day_20071123", "prog_12") lives on the node itself.
    static QString NodeKey(const QTreeWidgetItem* node);
    static void SetNodeKey(QTreeWidgetItem* node, const QString& key);

    // The slot that NodeID names when it is a programme's key and that slot is in the table; else 0.
    int SlotOfNodeID() const;
    // The slot a programme node's key names, or 0 for another node or a slot past the table.
    static int SlotOfKey(const QString& key);

    // The key of the tree node that the user clicked last; empty after every rebuild of the tree.
    QString NodeID;

    QTreeWidget* plist;
    QPushButton* btnNew;
    QPushButton* btnEdit;
    QPushButton* btnDelete;
    QToolButton* btnHelp;
    QPushButton* btnClose;

    // Runs the tree's click action: the two buttons follow NodeID.
    void plist_Click();

    // The node the user sees selected: the current node, while it is selected and no branch above it
    // is closed; else nullptr.
    QTreeWidgetItem* VisiblySelectedNode() const;
    // The visibly selected node when it is a day, else nullptr.
    QTreeWidgetItem* VisiblySelectedDay() const;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void CreateControls();
    void Form_Load();
    void Form_Resize();
    void Form_QueryUnload(QCloseEvent* event);
    void btnNew_Click();
    void btnEdit_Click();
    void btnDelete_Click();
    void btnClose_Click();
    void btnHelp_Click();
    void plist_NodeClick(QTreeWidgetItem* node);
    void plist_DblClick();
    void plist_Collapse(QTreeWidgetItem* node);
    bool plist_KeyDown(const QKeyEvent* key);
    void DeleteBranch(const QTreeWidgetItem* node);
    void ReturnToGuide();
    void PlaceControl(QWidget* control, double left, double top, double width, double height);

    bool m_inResize = false;
};
