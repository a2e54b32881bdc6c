#pragma once
// Driving windows as the user does: the close box, and clicks on the nodes of a tree.

#include <QCloseEvent>
#include <QCoreApplication>
#include <QStringList>
#include <QTreeWidget>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>
#include <QtTest>

// The user's close box: the window system asks the window to close, which the program tells apart
// from a close of its own by the event being spontaneous.
inline void PressCloseBox(QWidget& window)
{
    QVERIFY(window.windowHandle());
    QCloseEvent close;
    QSpontaneKeyEvent::setSpontaneous(&close);
    QCoreApplication::sendEvent(window.windowHandle(), &close);
}

// The tree's node with this key (kept on the node as its user data), or nullptr.
inline QTreeWidgetItem* FindNode(QTreeWidget* tree, const QString& key)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        if ((*it)->data(0, Qt::UserRole).toString() == key)
            return *it;
    }
    return nullptr;
}

// Every node in node order as "parent key > key : text", top-level nodes with an empty parent key.
inline QStringList TreeLines(QTreeWidget* tree)
{
    QStringList lines;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        const QTreeWidgetItem* node = *it;
        const QString parent = node->parent() ? node->parent()->data(0, Qt::UserRole).toString() : QString();
        lines << QStringLiteral("%1 > %2 : %3")
                     .arg(parent, node->data(0, Qt::UserRole).toString(), node->text(0));
    }
    return lines;
}

// The keys of the programme nodes, in node order.
inline QStringList ProgrammeKeys(QTreeWidget* tree)
{
    QStringList keys;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        const QString key = (*it)->data(0, Qt::UserRole).toString();
        if (key.startsWith(QLatin1String("prog_")))
            keys << key;
    }
    return keys;
}

// True when the node's row lies within the part of the tree the user sees.
inline bool NodeInView(QTreeWidget* tree, QTreeWidgetItem* node)
{
    const QRect row = tree->visualItemRect(node);
    return !row.isEmpty() && tree->viewport()->rect().contains(row.center());
}

// A real mouse click on the node, which opens its parents and scrolls to it first.
inline void ClickNode(QTreeWidget* tree, QTreeWidgetItem* node, Qt::KeyboardModifiers modifiers = {})
{
    for (QTreeWidgetItem* above = node->parent(); above; above = above->parent())
        above->setExpanded(true);
    tree->scrollToItem(node);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, modifiers, tree->visualItemRect(node).center());
}

inline void DoubleClickNode(QTreeWidget* tree, QTreeWidgetItem* node)
{
    ClickNode(tree, node);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
}
