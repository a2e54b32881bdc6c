#pragma once
// Driving the programme editor as the user does: the open editor, and its boxes filled in.

#include "guide/guide_text.h"
#include "programme_ui/frm_prog_edit.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QtGlobal>

inline frmProgEdit& Editor()
{
    frmProgEdit* editor = frmProgEdit::Loaded();
    if (!editor)
        qFatal("the editor is not open");
    return *editor;
}

inline void FillEditor(const QString& name, const QString& start, const QString& end, qint32 date,
                       const QString& channel)
{
    frmProgEdit& editor = Editor();
    editor.txtName->setText(name);
    editor.txtStart->setText(start);
    editor.txtEnd->setText(end);
    editor.calWhen->setSelectedDate(DateFromDayNumber(date));
    editor.selChannel->setEditText(channel);
}
