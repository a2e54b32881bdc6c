#include "programme_ui/programme_m.h"

#include "guide_data/channel_file.h"
#include "guide_data/data_text.h"
#include "guide_data/tables.h"
#include "guide_data/user_services.h"
#include "programme_ui/frm_add_chnl.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>

QString DefaultChannelID(const QString& channelText)
{
    if (channelText.isEmpty())
        return {};
    // Character by character, so that the ID keeps its length: "ß" has no single capital.
    QString id = channelText.left(4);
    for (QChar& c : id)
        c = c.toUpper();
    return id.leftJustified(4, QLatin1Char('X'));
}

qint16 ResolveChannel(const QString& name)
{
    if (const qint16 slot = ChannelWithName(name))
        return slot;
    if (const qint16 slot = ChannelWithID(name))
        return slot;

    QPointer<frmAddChnl> dialog = new frmAddChnl(QApplication::activeWindow());
    dialog->txtName->setText(name);
    dialog->txtID->setText(DefaultChannelID(name));
    dialog->txtNumber->clear();
    const bool added = dialog->exec() == QDialog::Accepted;
    if (!dialog)
        return -1; // unloaded while it was open, as when the program shuts down

    const bool userAbort = dialog->UserAbort;
    const QString newName = TrimBlanks(dialog->txtName->text());
    const QString id = dialog->txtID->text();
    const QString numberText = dialog->txtNumber->text();
    delete dialog;

    if (userAbort) {
        ShowMessage(
            QStringLiteral("You must either choose an existing channel, or add a definition for a new "
                           "channel."),
            MessageIcon::Warning);
        return -1;
    }
    // Only entries confirmed with "&Add" make a channel; a dialog closed any other way adds none.
    // A failed save has been told to the user already, and the channel stays in the table.
    if (added)
        AddChannel(newName, id, numberText);
    return -1;
}
