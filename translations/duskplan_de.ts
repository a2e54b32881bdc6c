<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AppFolder</name>
    <message>
        <source>%1 cannot find a folder to keep its data in: neither XDG_DATA_HOME nor HOME names one.</source>
        <translation>%1 findet keinen Ordner für seine Daten: weder XDG_DATA_HOME noch HOME nennt einen.</translation>
    </message>
    <message>
        <source>%1 cannot create its data folder &quot;%2&quot;: %3.</source>
        <translation>%1 kann seinen Datenordner „%2“ nicht anlegen: %3.</translation>
    </message>
</context>
<context>
    <name>AppInfo</name>
    <message>
        <source>yyyy/MM/dd</source>
        <extracomment>A QDate format for the build date in &quot;%1 version %2, dated %3&quot;.</extracomment>
        <translation>dd.MM.yyyy</translation>
    </message>
</context>
<context>
    <name>ChannelFile</name>
    <message>
        <source>Line %1 of %2 cannot be read (%3): %4</source>
        <translation>Zeile %1 in %2 kann nicht gelesen werden (%3): %4</translation>
    </message>
    <message>
        <source>the channel number is outside -32768 to 32767</source>
        <translation>die Sendernummer liegt außerhalb von -32768 bis 32767</translation>
    </message>
    <message>
        <source>the ID needs two double quotes around it</source>
        <translation>die Kennung muss in doppelten Anführungszeichen stehen</translation>
    </message>
    <message>
        <source>the name after the comma needs two double quotes around it</source>
        <translation>der Name nach dem Komma muss in doppelten Anführungszeichen stehen</translation>
    </message>
    <message>
        <source>The channel list is full: %1 can hold at most %2 channels, so the channels from line %3 of %4 on are left out.</source>
        <translation>Die Senderliste ist voll: %1 kann höchstens %2 Sender aufnehmen, daher werden die Sender ab Zeile %3 in %4 weggelassen.</translation>
    </message>
    <message>
        <source>the file ends after CHANNELS</source>
        <translation>die Datei endet nach CHANNELS</translation>
    </message>
    <message>
        <source>The default channel text is missing from the program</source>
        <translation>Der vorgegebene Sendertext fehlt in Duskplan</translation>
    </message>
    <message>
        <source>No channel definitions were found, therefore a file with a couple of channels has been created.<byte value="xd"/>
<byte value="xd"/>
You should edit this as suitable for your own receiver...</source>
        <translation>Es wurden keine Senderdefinitionen gefunden, daher wurde eine Datei mit ein paar Sendern angelegt.<byte value="xd"/>
<byte value="xd"/>
Passen Sie sie an Ihren eigenen Empfänger an.</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>unexpected argument &quot;%1&quot;</source>
        <translation>unerwartetes Argument „%1“</translation>
    </message>
    <message>
        <source>%1 is given twice</source>
        <translation>%1 ist doppelt angegeben</translation>
    </message>
    <message>
        <source>--pdf needs the name of the file to write</source>
        <translation>--pdf erwartet den Namen der zu schreibenden Datei</translation>
    </message>
    <message>
        <source>--import-xmltv is given twice</source>
        <translation>--import-xmltv ist doppelt angegeben</translation>
    </message>
    <message>
        <source>--import-xmltv needs the name of the listing</source>
        <translation>--import-xmltv erwartet den Namen der XMLTV-Datei</translation>
    </message>
    <message>
        <source>--title needs a title</source>
        <translation>--title erwartet einen Titel</translation>
    </message>
    <message>
        <source>--quiet and --verbose go against each other</source>
        <translation>--quiet und --verbose schließen sich gegenseitig aus</translation>
    </message>
    <message>
        <source>The guide has not been written: the channel file &quot;%1&quot; could not be read to its end (the message before this one says why), so the page would not name the programmes&apos; channels.</source>
        <translation>Die Programmübersicht wurde nicht geschrieben: Die Senderdatei „%1“ konnte nicht bis zu ihrem Ende gelesen werden (die vorige Meldung sagt, warum), daher würde die Seite die Sender der Sendungen nicht nennen.</translation>
    </message>
    <message>
        <source>Nothing has been imported: %1.</source>
        <translation>Es wurde nichts importiert: %1.</translation>
    </message>
    <message>
        <source>%1 takes no arguments</source>
        <translation>%1 erwartet keine Argumente</translation>
    </message>
    <message>
        <source>%1 must come first</source>
        <translation>%1 muss zuerst stehen</translation>
    </message>
    <message>
        <source>unknown option &quot;%1&quot;</source>
        <translation>unbekannte Option „%1“</translation>
    </message>
    <message>
        <source>is</source>
        <translation>ist</translation>
    </message>
    <message>
        <source>are</source>
        <translation>sind</translation>
    </message>
    <message numerus="yes">
        <source>duskplan: %1 %2 not an option and %2 ignored; &quot;duskplan --help&quot; lists the options.
</source>
        <extracomment>%2 is &quot;is&quot; or &quot;are&quot;, as translated here.</extracomment>
        <translation>
            <numerusform>duskplan: %1 %2 keine Option und wird ignoriert; „duskplan --help“ listet die Optionen auf.
</numerusform>
            <numerusform>duskplan: %1 %2 keine Optionen und werden ignoriert; „duskplan --help“ listet die Optionen auf.
</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 version %2, dated %3
</source>
        <translation>%1 Version %2 vom %3
</translation>
    </message>
    <message>
        <source>Run &quot;duskplan --help&quot; for the options.
</source>
        <translation>„duskplan --help“ zeigt die Optionen.
</translation>
    </message>
    <message>
        <source>--start needs first, today, tomorrow or a date</source>
        <translation>--start erwartet first, today, tomorrow oder ein Datum</translation>
    </message>
    <message>
        <source>--start takes first, today, tomorrow or a date (yyyy/mm/dd, or as your system writes dates), not &quot;%1&quot;</source>
        <translation>--start erwartet first, today, tomorrow oder ein Datum (JJJJ/MM/TT oder wie Ihr System Daten schreibt), nicht „%1“</translation>
    </message>
    <message>
        <source> (&quot;%1&quot; was taken as the listing&apos;s file name, as it follows --import-xmltv)</source>
        <translation> („%1“ wurde als Name der XMLTV-Datei genommen, da es auf --import-xmltv folgt)</translation>
    </message>
    <message>
        <source> (&quot;%1&quot; was taken as the name of the PDF file, as it follows --pdf)</source>
        <translation> („%1“ wurde als Name der PDF-Datei genommen, da es auf --pdf folgt)</translation>
    </message>
    <message>
        <source> (&quot;%1&quot; was taken as the name of the calendar file, as it follows --ical)</source>
        <translation> („%1“ wurde als Name der Kalenderdatei genommen, da es auf --ical folgt)</translation>
    </message>
    <message>
        <source>--ical needs the name of the file to write</source>
        <translation>--ical braucht den Namen der zu schreibenden Datei</translation>
    </message>
    <message>
        <source>The calendar has not been written: the channel file &quot;%1&quot; could not be read to its end (the message before this one says why), so its events would not name the programmes&apos; channels.</source>
        <translation>Der Kalender wurde nicht geschrieben: Die Senderdatei „%1“ konnte nicht bis zu ihrem Ende gelesen werden (die vorige Meldung sagt, warum), daher würden seine Termine die Sender der Sendungen nicht nennen.</translation>
    </message>
    <message>
        <source>--start goes with --pdf FILE, --ical FILE or --print</source>
        <translation>--start gehört zu --pdf DATEI, --ical DATEI oder --print</translation>
    </message>
    <message>
        <source>The guide has not been printed: no default printer is set up on this system.</source>
        <translation>Die Übersicht wurde nicht gedruckt: Auf diesem System ist kein Standarddrucker eingerichtet.</translation>
    </message>
    <message>
        <source>--now goes with --weekly</source>
        <translation>--now gehört zu --weekly</translation>
    </message>
    <message>
        <source>--title, --dry-run, --quiet, --verbose, --resolve-overlaps, --keep-all and --no-page-report go with --import-xmltv FILE</source>
        <translation>--title, --dry-run, --quiet, --verbose, --resolve-overlaps, --keep-all und --no-page-report gehören zu --import-xmltv DATEI</translation>
    </message>
    <message>
        <source>Usage: duskplan                  opens the preview window
       duskplan --pdf FILE [--start first|today|tomorrow|DATE]
       duskplan --ical FILE [--start first|today|tomorrow|DATE]
       duskplan --print [--start first|today|tomorrow|DATE]
       duskplan --import-xmltv FILE [--title TEXT]... [--dry-run]
                [--quiet | --verbose] [--resolve-overlaps] [--keep-all]
                [--no-page-report]
       duskplan --weekly [--now]
       duskplan --help | --version
</source>
        <translation>Aufruf: duskplan                 öffnet das Vorschaufenster
        duskplan --pdf DATEI [--start first|today|tomorrow|DATUM]
        duskplan --ical DATEI [--start first|today|tomorrow|DATUM]
        duskplan --print [--start first|today|tomorrow|DATUM]
        duskplan --import-xmltv DATEI [--title TEXT]... [--dry-run]
                 [--quiet | --verbose] [--resolve-overlaps] [--keep-all]
                 [--no-page-report]
        duskplan --weekly [--now]
        duskplan --help | --version
</translation>
    </message>
    <message>
        <source>
  --pdf FILE           writes the guide into FILE as a one-page PDF, no window
  --ical FILE          writes the guide&apos;s programmes into FILE as a calendar
  --print              prints the guide on the default printer, no window
  --start WHEN         the first evening: first, today (the default), tomorrow
                       or a DATE, yyyy/mm/dd or as your system writes dates
  --import-xmltv FILE  adds the wanted programmes of the XMLTV listing FILE
  --title TEXT         also wants this title, for this run; may be given again
  --dry-run            prints what the import would add, and changes nothing
  --quiet              prints only what went wrong, not the import&apos;s summary
  --verbose            also lists each programme the import dropped or shortened
  --resolve-overlaps   a new programme that overlaps gives way to a free airing
  --keep-all           the import removes nothing that the listing no longer has
  --no-page-report     does not tell what the import changed on the page printed
                       last, for a job that writes the page anew at once
  --weekly             runs the weekly job of weekly.txt when it is due
  --now                runs it at once, whether due or not
  --help               shows this text
  --version            shows the version

The data files (channels.txt, progs.txt, wanted.txt and weekly.txt) are in
  %1
A command line whose second character is h, H or ? (such as /h, -h or /?) shows
the version box.
Exit codes: 0 done, 1 not done (the reason is on standard error), 2 a command
line that cannot be followed.
</source>
        <translation>
  --pdf DATEI           schreibt die Übersicht als einseitiges PDF in DATEI,
                        ohne Fenster
  --ical DATEI          schreibt die Sendungen der Übersicht als Kalender
                        (iCalendar) in DATEI
  --print               druckt die Übersicht auf dem Standarddrucker, ohne
                        Fenster
  --start WANN          der erste Abend: first (der früheste), today (heute,
                        die Vorgabe), tomorrow (morgen) oder ein DATUM,
                        JJJJ/MM/TT oder wie Ihr System Daten schreibt
  --import-xmltv DATEI  übernimmt die gewünschten Sendungen der XMLTV-Datei
                        DATEI
  --title TEXT          nimmt für diesen Aufruf zusätzlich TEXT auf; mehrfach
                        möglich
  --dry-run             zeigt, was der Import hinzufügen würde, ändert nichts
  --quiet               meldet nur, was schiefging, nicht die Zusammenfassung
                        des Imports
  --verbose             nennt auch jede Sendung, die der Import wegließ oder
                        kürzte
  --resolve-overlaps    eine neue Sendung weicht bei Überschneidung auf eine
                        freie Ausstrahlung aus
  --keep-all            der Import entfernt nichts, was die XMLTV-Datei nicht
                        mehr enthält
  --no-page-report      meldet nicht, was der Import an der zuletzt gedruckten
                        Seite änderte, für einen Auftrag, der sie gleich neu
                        schreibt
  --weekly              führt den wöchentlichen Auftrag aus weekly.txt aus,
                        wenn er fällig ist
  --now                 führt ihn sofort aus, ob fällig oder nicht
  --help                zeigt diesen Text
  --version             zeigt die Version

Die Datendateien (channels.txt, progs.txt, wanted.txt und weekly.txt) liegen in
  %1
Eine Befehlszeile, deren zweites Zeichen h, H oder ? ist (etwa /h, -h oder /?),
zeigt das Versionsfenster.
Rückgabewerte: 0 erledigt, 1 nicht erledigt (der Grund steht in der
Standardfehlerausgabe), 2 ungültige Befehlszeile.
</translation>
    </message>
</context>
<context>
    <name>DataFile</name>
    <message>
        <source>Cannot read &quot;%1&quot;: %2</source>
        <translation>„%1“ kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Cannot open</source>
        <translation>Fehler beim Öffnen von</translation>
    </message>
    <message>
        <source>Cannot read</source>
        <translation>Fehler beim Lesen von</translation>
    </message>
    <message>
        <source>Cannot open &quot;%1&quot;: %2</source>
        <translation>„%1“ kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>Cannot read &quot;%1&quot;: it grew past the %2 MB a data file can be while it was read</source>
        <translation>„%1“ kann nicht gelesen werden: Die Datei ist beim Lesen über die zulässigen %2 MB hinausgewachsen</translation>
    </message>
    <message>
        <source>Cannot read &quot;%1&quot;: it is written in %2, an encoding %3 cannot read. Save it as UTF-8 or Windows-1252 text.</source>
        <translation>„%1“ kann nicht gelesen werden: Die Datei ist in %2 geschrieben, einer Kodierung, die %3 nicht lesen kann. Speichern Sie sie als UTF-8- oder Windows-1252-Text.</translation>
    </message>
</context>
<context>
    <name>DataSaves</name>
    <message>
        <source>The channel list is full: %1 can hold at most %2 channels.</source>
        <translation>Die Senderliste ist voll: %1 kann höchstens %2 Sender aufnehmen.</translation>
    </message>
    <message>
        <source>&quot;%1&quot;: %2</source>
        <translation>„%1“: %2</translation>
    </message>
    <message>
        <source>the file</source>
        <extracomment>%2 of &quot;%1 could not save your changes to %2: ...&quot;; &quot;these files&quot; when there are more.</extracomment>
        <translation>der Datei</translation>
    </message>
    <message>
        <source>these files</source>
        <translation>diesen Dateien</translation>
    </message>
    <message>
        <source>%1 could not save your changes to %2:<byte value="xd"/>
%3<byte value="xd"/>
<byte value="xd"/>
If you quit now, those changes are lost. Quit anyway?</source>
        <translation>%1 konnte Ihre Änderungen nicht in %2 speichern:<byte value="xd"/>
%3<byte value="xd"/>
<byte value="xd"/>
Wenn Sie jetzt beenden, gehen diese Änderungen verloren. Trotzdem beenden?</translation>
    </message>
</context>
<context>
    <name>DateGridM</name>
    <message>
        <source>Unable to determine printer resolution, will assume 300dpi...</source>
        <translation>Die Druckerauflösung lässt sich nicht ermitteln, es wird von 300 dpi ausgegangen.</translation>
    </message>
    <message>
        <source>12-hour</source>
        <extracomment>How the hours along the top of the guide are written: &quot;12-hour&quot; keeps the labels &quot;7pm&quot; to &quot;3am&quot; (midnight &quot;0am&quot;); any other text is a QTime format for the 24-hour clock, such as &quot;H:mm&quot;.</extracomment>
        <translation>H &apos;Uhr&apos;</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>MMM d</source>
        <translation>d. MMM</translation>
    </message>
    <message>
        <source> more</source>
        <translation> weitere</translation>
    </message>
    <message>
        <source>Some evenings hold more programmes at the same time than the guide can show side by side (%1 at most). These are left out of the grid, which shows &quot;+N more&quot; in their place, and named below it:</source>
        <translation>An manchen Abenden laufen mehr Sendungen gleichzeitig, als die Übersicht nebeneinander zeigen kann (höchstens %1). Sie fehlen im Raster, das an ihrer Stelle „+N weitere“ zeigt, und stehen darunter:</translation>
    </message>
    <message>
        <source>ddd d MMM</source>
        <translation>ddd, d. MMM</translation>
    </message>
    <message>
        <source><byte value="xd"/>
	and %1 more</source>
        <translation><byte value="xd"/>
	und %1 weitere</translation>
    </message>
    <message>
        <source>This is </source>
        <translation>Dies ist </translation>
    </message>
    <message>
        <source>, by </source>
        <translation> von </translation>
    </message>
    <message>
        <source>. For support, please visit: </source>
        <translation>. Hilfe und Unterstützung finden Sie unter: </translation>
    </message>
    <message>
        <source>[this message is faculative and will not appear in your printouts]</source>
        <translation>[dieser Hinweis ist nur in der Vorschau zu sehen und erscheint nicht im Ausdruck]</translation>
    </message>
    <message>
        <source>Overflow</source>
        <translation>Überlauf</translation>
    </message>
    <message>
        <source>Subscript out of range</source>
        <translation>Index außerhalb des gültigen Bereichs</translation>
    </message>
    <message>
        <source> (important)</source>
        <translation> (wichtig)</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; on %3, %4</source>
        <translation>%1: „%2“ auf %3, %4</translation>
    </message>
    <message>
        <source>Not in the grid, counted as &quot;+N more&quot;:</source>
        <translation>Nicht im Raster, gezählt als „+N weitere“:</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>und %1 weitere</translation>
    </message>
</context>
<context>
    <name>EveningTime</name>
    <message>
        <source>Unable to make sense of the %1 time. [%2]<byte value="xd"/>
Please specify it like 9.30 or 21h30...</source>
        <translation>Die %1 ist nicht zu verstehen. [%2]<byte value="xd"/>
Bitte geben Sie sie etwa als 21.30 oder 21h30 an.</translation>
    </message>
    <message>
        <source>start</source>
        <extracomment>Stands for %1 in the messages about a typed time (&quot;The %1 time has not been given.&quot;); a language that makes one word of &quot;start time&quot; puts the whole word here and leaves &quot;time&quot; out there.</extracomment>
        <translation>Anfangszeit</translation>
    </message>
    <message>
        <source>end</source>
        <extracomment>See &quot;start&quot;.</extracomment>
        <translation>Endzeit</translation>
    </message>
    <message>
        <source>The %1 time has not been given.</source>
        <translation>Die %1 wurde nicht angegeben.</translation>
    </message>
    <message>
        <source>The %1 time is incorrectly specified. <byte value="xd"/>
It should be &lt;hour&gt;&lt;sep&gt;&lt;minute&gt;, such as 9.30 or 21h30 for half past nine (pm).</source>
        <translation>Die %1 ist falsch angegeben. <byte value="xd"/>
Sie sollte die Form &lt;Stunde&gt;&lt;Trenner&gt;&lt;Minute&gt; haben, etwa 21.30 oder 21h30 für halb zehn abends.</translation>
    </message>
    <message>
        <source>The %1 time hours are bogus - should be in the range 1 to 12 before am or pm!</source>
        <translation>Die Stunde der %1 ist ungültig – vor am oder pm muss sie zwischen 1 und 12 liegen!</translation>
    </message>
    <message>
        <source>The %1 time hours are bogus - should be in the range 0 to 23!</source>
        <translation>Die Stunde der %1 ist ungültig – sie muss zwischen 0 und 23 liegen!</translation>
    </message>
    <message>
        <source>This programme starts too early, the grid only shows programming after 7pm. Therefore this programme will be clipped to begin at 7pm. This does not affect the final printout.</source>
        <translation>Diese Sendung beginnt zu früh, die Übersicht zeigt Sendungen erst ab 19 Uhr. Daher wird diese Sendung so gekürzt, dass sie um 19 Uhr beginnt. Auf den Ausdruck hat das keinen Einfluss.</translation>
    </message>
    <message>
        <source>This programme goes on too long, the grid only goes up to 4am. Therefore this programme will be clipped to finish at 4am. This does not affect the final printout.</source>
        <translation>Diese Sendung dauert zu lange, die Übersicht reicht nur bis 4 Uhr. Daher wird diese Sendung so gekürzt, dass sie um 4 Uhr endet. Auf den Ausdruck hat das keinen Einfluss.</translation>
    </message>
    <message>
        <source>The %1 time minutes are bogus - should be in the range 0 to 59!</source>
        <translation>Die Minuten der %1 sind ungültig – sie müssen zwischen 0 und 59 liegen!</translation>
    </message>
</context>
<context>
    <name>FileSafety</name>
    <message>
        <source>a folder</source>
        <translation>ein Ordner</translation>
    </message>
    <message>
        <source>a device</source>
        <translation>ein Gerät</translation>
    </message>
    <message>
        <source>a pipe</source>
        <translation>eine Pipe</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>ein Socket</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>number %1</source>
        <translation>Nummer %1</translation>
    </message>
    <message>
        <source>it is %1, not a file</source>
        <translation>es ist %1, keine Datei</translation>
    </message>
    <message>
        <source>it is larger than a data file can be (%1 MB)</source>
        <translation>sie ist größer, als eine Datendatei sein kann (%1 MB)</translation>
    </message>
    <message>
        <source>it could not be read: %1</source>
        <translation>sie konnte nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>it is %1 MB, more than a data file can be (%2 MB)</source>
        <translation>sie ist %1 MB groß, mehr als eine Datendatei sein kann (%2 MB)</translation>
    </message>
    <message>
        <source>every name for a copy up to this one is taken</source>
        <translation>alle Namen für Kopien bis zu diesem sind vergeben</translation>
    </message>
    <message>
        <source>&quot;%1&quot; leads through too many links</source>
        <translation>„%1“ führt durch zu viele Verknüpfungen</translation>
    </message>
    <message>
        <source>the new file is in place, but its folder could not be synced to disk: %1</source>
        <translation>die neue Datei ist an ihrem Platz, aber ihr Ordner konnte nicht auf die Platte geschrieben werden: %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a link that belongs to another user (%2) and leads to &quot;%3&quot;: %4 reads, copies and writes through no link but one of its user&apos;s own</source>
        <translation>„%1“ ist eine Verknüpfung, die einem anderen Benutzer (%2) gehört und zu „%3“ führt: %4 liest, kopiert und schreibt durch keine Verknüpfung außer denen seines eigenen Benutzers</translation>
    </message>
</context>
<context>
    <name>FolderLock</name>
    <message>
        <source>The files in &quot;%1&quot; cannot be locked (%2): their file system offers no locks, so %3 cannot make sure that no other run of it saves at the same time.<byte value="xd"/>
<byte value="xd"/>
%3 saves without a lock, and before each save checks that the file is still as it read or saved it; a file that another program has changed is kept as a copy first.</source>
        <translation>Die Dateien in „%1“ können nicht gesperrt werden (%2): Ihr Dateisystem bietet keine Sperren, daher kann %3 nicht sicherstellen, dass kein anderer Aufruf von %3 zur selben Zeit speichert.<byte value="xd"/>
<byte value="xd"/>
%3 speichert ohne Sperre und prüft vor jedem Speichern, ob die Datei noch so ist, wie es sie gelesen oder gespeichert hat; eine Datei, die ein anderes Programm geändert hat, wird zuerst als Kopie aufbewahrt.</translation>
    </message>
    <message>
        <source>process %1</source>
        <translation>Prozess %1</translation>
    </message>
    <message>
        <source>process %1 (%2)</source>
        <translation>Prozess %1 (%2)</translation>
    </message>
    <message>
        <source>the folder &quot;%1&quot; cannot be opened: %2</source>
        <translation>der Ordner „%1“ kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>another program</source>
        <translation>ein anderes Programm</translation>
    </message>
    <message>
        <source>Waiting for %1 to finish with the files in &quot;%2&quot; (at most %3 seconds).</source>
        <translation>Warte darauf, dass %1 mit den Dateien in „%2“ fertig wird (höchstens %3 Sekunden).</translation>
    </message>
    <message>
        <source>you stopped waiting for %1 to finish with the files in &quot;%2&quot;</source>
        <translation>Sie haben aufgehört, darauf zu warten, dass %1 mit den Dateien in „%2“ fertig wird</translation>
    </message>
    <message>
        <source>%1 has been working on the files in &quot;%2&quot; for more than %3 seconds</source>
        <translation>%1 arbeitet seit mehr als %3 Sekunden mit den Dateien in „%2“</translation>
    </message>
    <message>
        <source>the files in &quot;%1&quot; cannot be locked: %2</source>
        <translation>die Dateien in „%1“ können nicht gesperrt werden: %2</translation>
    </message>
</context>
<context>
    <name>FollowFiles</name>
    <message>
        <source>The file &quot;%1&quot; has changed, but %2 cannot read it now:<byte value="xd"/>
%3<byte value="xd"/>
<byte value="xd"/>
%2 keeps the lists it had and reads the file again when it changes.</source>
        <translation>Die Datei „%1“ wurde geändert, aber %2 kann sie jetzt nicht lesen:<byte value="xd"/>
%3<byte value="xd"/>
<byte value="xd"/>
%2 behält die Listen, die es hatte, und liest die Datei wieder, wenn sie sich ändert.</translation>
    </message>
</context>
<context>
    <name>FollowListing</name>
    <message>
        <source>&quot;%1&quot; on %2</source>
        <translation>„%1“ auf %2</translation>
    </message>
    <message>
        <source>Moved (the old time would be taken out of the guide):</source>
        <translation>Verlegt (die alte Zeit würde aus der Übersicht entfernt):</translation>
    </message>
    <message>
        <source>Moved (the old time is taken out of the guide):</source>
        <translation>Verlegt (die alte Zeit wurde aus der Übersicht entfernt):</translation>
    </message>
    <message>
        <source>	%1: %2, now %3</source>
        <translation>	%1: %2, jetzt %3</translation>
    </message>
    <message>
        <source>No longer in the listing (would be taken out of the guide):</source>
        <translation>Nicht mehr in den Programmdaten (würde aus der Übersicht entfernt):</translation>
    </message>
    <message>
        <source>No longer in the listing (taken out of the guide):</source>
        <translation>Nicht mehr in den Programmdaten (aus der Übersicht entfernt):</translation>
    </message>
    <message>
        <source>Kept, typed by you (the listing does not have them at that time; delete them in the programme list if they are not on):</source>
        <translation>Behalten, von Ihnen eingegeben (die Programmdaten haben sie zu dieser Zeit nicht; löschen Sie sie in der Sendungsliste, wenn sie nicht laufen):</translation>
    </message>
    <message>
        <source>The listing no longer has some programmes of your guide:<byte value="xd"/>
</source>
        <translation>Die Programmdaten enthalten einige Sendungen Ihrer Übersicht nicht mehr:<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>The printed page of %1 %2 out of date (its evenings are %3 to %4). %5:</source>
        <translation>Die gedruckte Seite vom %1 %2 veraltet (sie zeigt die Abende vom %3 bis %4). %5:</translation>
    </message>
    <message>
        <source>would be</source>
        <translation>wäre</translation>
    </message>
    <message>
        <source>is</source>
        <translation>ist</translation>
    </message>
    <message>
        <source>What would change on it</source>
        <translation>Was sich darauf ändern würde</translation>
    </message>
    <message>
        <source>What changed on it</source>
        <translation>Was sich darauf geändert hat</translation>
    </message>
    <message>
        <source><byte value="xd"/>
	removed: %1, %2</source>
        <translation><byte value="xd"/>
	entfernt: %1, %2</translation>
    </message>
    <message>
        <source><byte value="xd"/>
	added: %1, %2</source>
        <translation><byte value="xd"/>
	hinzugefügt: %1, %2</translation>
    </message>
    <message>
        <source><byte value="xd"/>
<byte value="xd"/>
Print the guide again to have the page as it is now.</source>
        <translation><byte value="xd"/>
<byte value="xd"/>
Drucken Sie die Übersicht erneut, damit die Seite wieder stimmt.</translation>
    </message>
    <message>
        <source>important</source>
        <translation>wichtig</translation>
    </message>
    <message>
        <source>not important</source>
        <translation>nicht wichtig</translation>
    </message>
    <message>
        <source>as &quot;%1&quot;</source>
        <translation>als „%1“</translation>
    </message>
    <message>
        <source>Changed in the listing (the guide follows it):</source>
        <translation>In den Programmdaten geändert (die Übersicht folgt ihnen):</translation>
    </message>
    <message>
        <source>Changed in the listing (the guide would follow it):</source>
        <translation>In den Programmdaten geändert (die Übersicht würde ihnen folgen):</translation>
    </message>
    <message>
        <source>Renamed in the listing:</source>
        <translation>In den Programmdaten umbenannt:</translation>
    </message>
    <message>
        <source>in the guide under its new title</source>
        <translation>unter dem neuen Titel in der Übersicht</translation>
    </message>
    <message>
        <source>would be in the guide under its new title</source>
        <translation>wäre unter dem neuen Titel in der Übersicht</translation>
    </message>
    <message>
        <source>taken out of the guide</source>
        <translation>aus der Übersicht entfernt</translation>
    </message>
    <message>
        <source>would be taken out of the guide</source>
        <translation>würde aus der Übersicht entfernt</translation>
    </message>
    <message>
        <source>	%1: %2, now &quot;%3&quot; (%4)</source>
        <translation>	%1: %2, jetzt „%3“ (%4)</translation>
    </message>
    <message>
        <source>The listing no longer has some programmes of your guide as they are; progs.txt could not be written, so none of this was done:<byte value="xd"/>
</source>
        <translation>Die Programmdaten enthalten einige Sendungen Ihrer Übersicht nicht mehr so, wie sie sind; progs.txt konnte nicht geschrieben werden, daher ist nichts davon geschehen:<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>The listing has nothing for hours on some channels, so nothing there was taken out of the guide:</source>
        <translation>Die Programmdaten haben auf einigen Sendern stundenlang nichts; dort wurde nichts aus der Übersicht entfernt:</translation>
    </message>
    <message>
        <source><byte value="xd"/>
	%1: from %2 to %3</source>
        <translation><byte value="xd"/>
	%1: von %2 bis %3</translation>
    </message>
</context>
<context>
    <name>GuideCalendar</name>
    <message>
        <source>&quot;%1&quot; is one of %2&apos;s own data files or a copy of one, and a calendar written there would take its place. Choose another file name for the calendar.</source>
        <translation>„%1“ ist eine der Datendateien von %2 oder eine Kopie davon, und ein dort geschriebener Kalender würde sie ersetzen. Wählen Sie einen anderen Dateinamen für den Kalender.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is %2, not a file, so no calendar can be written there. Choose another file name for the calendar.</source>
        <translation>„%1“ ist %2, keine Datei, daher kann dort kein Kalender geschrieben werden. Wählen Sie einen anderen Dateinamen für den Kalender.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; already exists and is not an iCalendar file, so %2 does not replace it. Choose another file name for the calendar.</source>
        <translation>„%1“ gibt es schon, und es ist keine iCalendar-Datei, daher ersetzt %2 sie nicht. Wählen Sie einen anderen Dateinamen für den Kalender.</translation>
    </message>
    <message>
        <source>The calendar has not been written: %1</source>
        <translation>Der Kalender wurde nicht geschrieben: %1</translation>
    </message>
</context>
<context>
    <name>GuideRecords</name>
    <message>
        <source>its first line does not name it</source>
        <translation>seine erste Zeile nennt es nicht</translation>
    </message>
    <message>
        <source>it is of version %1, which this %2 does not know</source>
        <translation>es hat die Version %1, die diese Ausgabe von %2 nicht kennt</translation>
    </message>
    <message>
        <source>it does not end with the line &quot;%1&quot;: it has been cut short or changed</source>
        <translation>es endet nicht mit der Zeile „%1“: es wurde gekürzt oder verändert</translation>
    </message>
    <message>
        <source>line %1 is not a programme as the record writes one</source>
        <translation>Zeile %1 ist keine Sendung in der Form, in der das Protokoll sie schreibt</translation>
    </message>
    <message>
        <source>its lines 2 and 3 do not say which page was printed and when</source>
        <translation>seine Zeilen 2 und 3 sagen nicht, welche Seite wann gedruckt wurde</translation>
    </message>
    <message>
        <source>ddd d MMM, HH:mm</source>
        <translation>ddd, d. MMM, HH:mm</translation>
    </message>
    <message>
        <source>The printed page of %1 is out of date.</source>
        <translation>Die gedruckte Seite vom %1 ist veraltet.</translation>
    </message>
    <message>
        <source>The guide has been printed, but %1 could not note what the page shows in &quot;%2&quot;:<byte value="xd"/>
%3<byte value="xd"/>
<byte value="xd"/>
A listing import cannot tell you when this page is out of date.</source>
        <translation>Die Übersicht wurde gedruckt, aber %1 konnte nicht in „%2“ vermerken, was die Seite zeigt:<byte value="xd"/>
%3<byte value="xd"/>
<byte value="xd"/>
Ein Import von Programmdaten kann Ihnen nicht sagen, wann diese Seite veraltet ist.</translation>
    </message>
    <message>
        <source>the file there is no record of %1&apos;s (%2), so it is left as it is</source>
        <translation>die Datei dort ist kein Protokoll von %1 (%2), daher bleibt sie, wie sie ist</translation>
    </message>
    <message>
        <source>it is %1 MB, more than a record can be (%2 MB)</source>
        <translation>es ist %1 MB groß, mehr als ein Protokoll sein kann (%2 MB)</translation>
    </message>
</context>
<context>
    <name>Help</name>
    <message>
        <source>%1 Help</source>
        <translation>%1-Hilfe</translation>
    </message>
    <message>
        <source>&lt;h2&gt;Help is not available&lt;/h2&gt;&lt;p&gt;The help file &lt;b&gt;%1&lt;/b&gt; was not found in the folder &lt;b&gt;%2&lt;/b&gt;.&lt;/p&gt;&lt;p&gt;Install %3 again to put it back.&lt;/p&gt;</source>
        <translation>&lt;h2&gt;Die Hilfe ist nicht verfügbar&lt;/h2&gt;&lt;p&gt;Die Hilfedatei &lt;b&gt;%1&lt;/b&gt; wurde im Ordner &lt;b&gt;%2&lt;/b&gt; nicht gefunden.&lt;/p&gt;&lt;p&gt;Installieren Sie %3 erneut, um sie wiederherzustellen.&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>ImportOverlaps</name>
    <message>
        <source>ddd d MMM</source>
        <extracomment>The date format of an evening in the import&apos;s messages.</extracomment>
        <translation>ddd, d. MMM</translation>
    </message>
    <message>
        <source> on </source>
        <translation> auf </translation>
    </message>
    <message>
        <source>Wanted programmes that overlap on one evening share its row in the guide:<byte value="xd"/>
</source>
        <translation>Gewünschte Sendungen, die sich an einem Abend überschneiden, teilen sich dessen Zeile in der Übersicht:<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>&quot;%1&quot; %2 on %3%4</source>
        <translation>„%1“ %2 auf %3%4</translation>
    </message>
    <message>
        <source> (already in progs.txt)</source>
        <translation> (schon in progs.txt)</translation>
    </message>
    <message>
        <source><byte value="xd"/>
	%1 %2: left out, %3 taken instead</source>
        <translation><byte value="xd"/>
	%1 %2: weggelassen, stattdessen %3 übernommen</translation>
    </message>
    <message>
        <source><byte value="xd"/>
	%1: no other airing in the listing without an overlap</source>
        <translation><byte value="xd"/>
	%1: keine andere Ausstrahlung in den Programmdaten ohne Überschneidung</translation>
    </message>
    <message>
        <source><byte value="xd"/>
	%1: also %2</source>
        <translation><byte value="xd"/>
	%1: auch %2</translation>
    </message>
</context>
<context>
    <name>Initialise</name>
    <message>
        <source>This is %1 version %2, dated %3.<byte value="xd"/>
<byte value="xd"/>
The resource folder is &quot;%4&quot;<byte value="xd"/>
</source>
        <translation>Dies ist %1 Version %2 vom %3.<byte value="xd"/>
<byte value="xd"/>
Der Datenordner ist „%4“<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>An uncaught error occurred within %1 (this means the problem was not picked up on earlier, perhaps when it should have been).<byte value="xd"/>
<byte value="xd"/>
	Error:	%2<byte value="xd"/>
	Code:	%3<byte value="xd"/>
	P-DLL:	%4<byte value="xd"/>
	Source:	%5<byte value="xd"/>
<byte value="xd"/>
%1 will try to continue, but your date grid may be incomplete.</source>
        <translation>In %1 ist ein nicht abgefangener Fehler aufgetreten (das Problem wurde also nicht früher erkannt, obwohl es das vielleicht hätte werden sollen).<byte value="xd"/>
<byte value="xd"/>
	Fehler:	%2<byte value="xd"/>
	Code:	%3<byte value="xd"/>
	P-DLL:	%4<byte value="xd"/>
	Quelle:	%5<byte value="xd"/>
<byte value="xd"/>
%1 versucht weiterzumachen, aber Ihre Übersicht ist vielleicht unvollständig.</translation>
    </message>
    <message>
        <source> - Decentralised Error Catch</source>
        <translation> – Dezentrale Fehlerbehandlung</translation>
    </message>
    <message>
        <source>the platform &quot;%1&quot; cannot be started</source>
        <translation>die Plattform „%1“ kann nicht gestartet werden</translation>
    </message>
    <message>
        <source>the display &quot;%1&quot; cannot be reached</source>
        <translation>die Anzeige „%1“ ist nicht erreichbar</translation>
    </message>
    <message>
        <source>DISPLAY is not set</source>
        <translation>DISPLAY ist nicht gesetzt</translation>
    </message>
    <message>
        <source>duskplan: the window needs a display, and there is none (%1).
Start Duskplan from a desktop session; &quot;duskplan --pdf FILE&quot; writes the guide without a display.
</source>
        <translation>duskplan: Das Fenster braucht eine Anzeige, und es gibt keine (%1).
Starten Sie Duskplan aus einer Desktop-Sitzung; „duskplan --pdf DATEI“ schreibt die Übersicht ohne Anzeige.
</translation>
    </message>
</context>
<context>
    <name>OverlapGroups</name>
    <message>
        <source>%1-%2</source>
        <extracomment>A programme&apos;s times in a message, such as &quot;23:30-00:15&quot;.</extracomment>
        <translation>%1–%2</translation>
    </message>
</context>
<context>
    <name>PainterSurface</name>
    <message>
        <source>The page cannot be drawn on</source>
        <translation>Auf die Seite kann nicht gezeichnet werden</translation>
    </message>
</context>
<context>
    <name>PrintM</name>
    <message>
        <source>Error while printing - %1<byte value="xd"/>
<byte value="xd"/>
Printout abandoned.</source>
        <translation>Fehler beim Drucken – %1<byte value="xd"/>
<byte value="xd"/>
Der Ausdruck wurde abgebrochen.</translation>
    </message>
    <message>
        <source>Unable to set medium quality, will continue using default (which is %1dpi).</source>
        <translation>Die mittlere Druckqualität lässt sich nicht einstellen, es wird mit der Vorgabe weitergedruckt (%1 dpi).</translation>
    </message>
    <message>
        <source>Printout problem</source>
        <translation>Problem beim Ausdruck</translation>
    </message>
    <message>
        <source>The printer &quot;%1&quot; is not accepting print jobs</source>
        <translation>Der Drucker „%1“ nimmt keine Druckaufträge an</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is one of %2&apos;s own data files or a copy of one, and a PDF written there would take its place. Choose another file name for the PDF.</source>
        <translation>„%1“ ist eine der Datendateien von %2 oder eine Kopie davon, und ein dort geschriebenes PDF würde ihren Platz einnehmen. Wählen Sie einen anderen Dateinamen für das PDF.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is %2, not a file, so no PDF can be written there. Choose another file name for the PDF.</source>
        <translation>„%1“ ist %2, keine Datei, daher kann dort kein PDF geschrieben werden. Wählen Sie einen anderen Dateinamen für das PDF.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; already exists and is not a PDF file, so %2 does not replace it. Choose another file name for the PDF.</source>
        <translation>„%1“ gibt es schon, und es ist keine PDF-Datei, daher ersetzt %2 es nicht. Wählen Sie einen anderen Dateinamen für das PDF.</translation>
    </message>
    <message>
        <source>Error while printing - No default printer is set up on this system.<byte value="xd"/>
<byte value="xd"/>
Save your programme guide as a PDF file instead?</source>
        <translation>Fehler beim Drucken – Auf diesem System ist kein Standarddrucker eingerichtet.<byte value="xd"/>
<byte value="xd"/>
Möchten Sie Ihre Programmübersicht stattdessen als PDF-Datei speichern?</translation>
    </message>
    <message>
        <source>Save the programme guide as a PDF file</source>
        <translation>Programmübersicht als PDF-Datei speichern</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>PDF-Dateien (*.pdf)</translation>
    </message>
    <message>
        <source>Print your programme guide to the system default printer (%1)?</source>
        <translation>Ihre Programmübersicht auf dem Standarddrucker des Systems (%1) drucken?</translation>
    </message>
</context>
<context>
    <name>PrinterPage</name>
    <message>
        <source>The printer could not finish the page</source>
        <translation>Der Drucker konnte die Seite nicht fertigstellen</translation>
    </message>
</context>
<context>
    <name>ProgrammeFile</name>
    <message>
        <source>Line %1 of %2 cannot be read (%3): %4</source>
        <translation>Zeile %1 in %2 kann nicht gelesen werden (%3): %4</translation>
    </message>
    <message>
        <source>the %1 time needs two digits, &quot;h&quot; and two digits</source>
        <translation>die %1 muss aus zwei Ziffern, „h“ und zwei Ziffern bestehen</translation>
    </message>
    <message>
        <source>Encountered an out of range time in the definition:<byte value="xd"/>
	%1<byte value="xd"/>
<byte value="xd"/>
The start time is %2hXX, did you mean %3hXX?</source>
        <translation>In der Definition steht eine Zeit außerhalb des Bereichs:<byte value="xd"/>
	%1<byte value="xd"/>
<byte value="xd"/>
Die Anfangszeit ist %2hXX, meinten Sie %3hXX?</translation>
    </message>
    <message>
        <source>the name needs two double quotes around it</source>
        <translation>der Name muss in doppelten Anführungszeichen stehen</translation>
    </message>
    <message>
        <source>the file ends after the date</source>
        <translation>die Datei endet nach dem Datum</translation>
    </message>
    <message>
        <source>this is not a date</source>
        <translation>dies ist kein Datum</translation>
    </message>
    <message>
        <source>The programme list is full: %1 can hold at most %2 programmes, so the programmes from line %3 of %4 on are left out.</source>
        <translation>Die Sendungsliste ist voll: %1 kann höchstens %2 Sendungen aufnehmen, daher werden die Sendungen ab Zeile %3 in %4 weggelassen.</translation>
    </message>
    <message>
        <source>Cannot locate programme data!<byte value="xd"/>
<byte value="xd"/>
You must create a file called &apos;progs.txt&apos; which contains entries for your programmes.</source>
        <translation>Keine Sendungsdaten gefunden!<byte value="xd"/>
<byte value="xd"/>
Legen Sie eine Datei namens „progs.txt“ an, die Einträge für Ihre Sendungen enthält.</translation>
    </message>
</context>
<context>
    <name>ProgrammeFit</name>
    <message>
        <source>The programme &quot;%1&quot; is on too early (the guide can only show programmes from 7pm onwards); so it %2.</source>
        <translation>Die Sendung „%1“ läuft zu früh (die Übersicht kann Sendungen erst ab 19 Uhr zeigen); daher %2.</translation>
    </message>
    <message>
        <source>The programme &quot;%1&quot; is on too late (the guide can only show programmes until 4am); so it %2.</source>
        <translation>Die Sendung „%1“ läuft zu spät (die Übersicht kann Sendungen nur bis 4 Uhr zeigen); daher %2.</translation>
    </message>
    <message>
        <source>will be omitted from the guide</source>
        <extracomment>Ends the messages &quot;... so it %2.&quot; and &quot;... It %3.&quot; about a programme that does not fit.</extracomment>
        <translation>wird sie in der Übersicht weggelassen</translation>
    </message>
    <message>
        <source>The programme &quot;%1&quot; name is too long, it will be truncated to &quot;%2&quot;.</source>
        <translation>Der Name der Sendung „%1“ ist zu lang, er wird auf „%2“ gekürzt.</translation>
    </message>
    <message>
        <source>The programme &quot;%1&quot; is only %2 minutes long, and is therefore too short to display properly. It %3.</source>
        <translation>Die Sendung „%1“ ist nur %2 Minuten lang und damit zu kurz, um richtig dargestellt zu werden; daher %3.</translation>
    </message>
</context>
<context>
    <name>ProgrammeM</name>
    <message>
        <source> (important)</source>
        <translation> (wichtig)</translation>
    </message>
    <message>
        <source>dddd d</source>
        <translation>dddd, d.</translation>
    </message>
    <message>
        <source>You must either choose an existing channel, or add a definition for a new channel.</source>
        <translation>Wählen Sie entweder einen vorhandenen Sender, oder legen Sie einen neuen Sender an.</translation>
    </message>
    <message>
        <source>Are you sure you want to delete &quot;%1&quot;?</source>
        <translation>Möchten Sie „%1“ wirklich löschen?</translation>
    </message>
    <message>
        <source>Delete the %1 programmes of %2?</source>
        <translation>%1 Sendungen von %2 löschen?</translation>
    </message>
    <message>
        <source>Add new programme</source>
        <translation>Neue Sendung hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Hinzufügen</translation>
    </message>
    <message>
        <source>Edit programme %1</source>
        <translation>Sendung %1 bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Update</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>cannot be added to the guide</source>
        <extracomment>Ends &quot;... before it starts at %3; so it %4.&quot; and the editor&apos;s messages about a programme outside the guide.</extracomment>
        <translation>kann sie nicht in die Übersicht aufgenommen werden</translation>
    </message>
    <message>
        <source>The programme &quot;%1&quot; ends at %2, before it starts at %3; so it %4.</source>
        <translation>Die Sendung „%1“ endet um %2, bevor sie um %3 beginnt; daher %4.</translation>
    </message>
    <message>
        <source>	&quot;%1&quot; on %2, %3</source>
        <translation>	„%1“ auf %2, %3</translation>
    </message>
    <message>
        <source>	and %1 more</source>
        <translation>	und %1 weitere</translation>
    </message>
    <message>
        <source>&quot;%1&quot; overlaps %2 on the same evening:<byte value="xd"/>
%3<byte value="xd"/>
<byte value="xd"/>
Store it anyway?</source>
        <translation>„%1“ überschneidet sich am selben Abend mit %2:<byte value="xd"/>
%3<byte value="xd"/>
<byte value="xd"/>
Trotzdem speichern?</translation>
    </message>
    <message>
        <source>another programme</source>
        <extracomment>%2 of &quot;&quot;%1&quot; overlaps %2 on the same evening: ...&quot;; &quot;other programmes&quot; when there are more.</extracomment>
        <translation>einer anderen Sendung</translation>
    </message>
    <message>
        <source>other programmes</source>
        <translation>anderen Sendungen</translation>
    </message>
    <message>
        <source>Oops! No programme name.</source>
        <translation>Hoppla! Kein Sendungsname.</translation>
    </message>
    <message>
        <source>The programme name cannot contain %1, since the programme file has no way to write it.</source>
        <translation>Der Sendungsname enthält %1; das kann die Sendungsdatei nicht schreiben.</translation>
    </message>
    <message>
        <source>The programme name &quot;%1&quot; may be too long.<byte value="xd"/>
Would you like to change it to be something shorter?</source>
        <translation>Der Sendungsname „%1“ ist vielleicht zu lang.<byte value="xd"/>
Möchten Sie ihn kürzer fassen?</translation>
    </message>
    <message>
        <source>You are setting the date of a programme in the past. Is this intentional?</source>
        <translation>Sie legen das Datum einer Sendung in die Vergangenheit. Ist das beabsichtigt?</translation>
    </message>
    <message>
        <source>The stored reference for the programme you are editing is out of range. This programme will be added as a NEW programme.</source>
        <translation>Der gespeicherte Verweis auf die Sendung, die Sie bearbeiten, liegt außerhalb des Bereichs. Diese Sendung wird als NEUE Sendung hinzugefügt.</translation>
    </message>
    <message>
        <source>%1-%2 : &quot;%3&quot; on %4%5</source>
        <extracomment>A programme&apos;s row in the programme list: %1 and %2 its start and end (&quot;21:30&quot;), %3 its name, %4 its channel, %5 &quot; (important)&quot; as translated or nothing.</extracomment>
        <translation>%1–%2: „%3“ auf %4%5</translation>
    </message>
    <message>
        <source>dddd d</source>
        <comment>day in the delete question</comment>
        <extracomment>A QDate format for the day that the question &quot;Delete the %1 programmes of %2?&quot; names; English adds the ordinal suffix (&quot;Monday 14th&quot;); a language whose sentence sets the date off, as German does with commas, ends the format with what follows it.</extracomment>
        <translation>dddd, d. MMMM yyyy,</translation>
    </message>
</context>
<context>
    <name>QtUserServices</name>
    <message>
        <source>%1 more lines: &quot;Show Details...&quot; shows them all.</source>
        <translation>%1 weitere Zeilen: „Details einblenden...“ zeigt sie alle.</translation>
    </message>
    <message>
        <source>&amp;Stop waiting</source>
        <translation>Warten &amp;beenden</translation>
    </message>
</context>
<context>
    <name>SaveTransaction</name>
    <message>
        <source>has been changed by another program since %1 read or saved it</source>
        <extracomment>The three parts of each case fill &quot;The file &quot;%1&quot; %2, so %3 not in %4&apos;s lists ...&quot; (%2, %3) and &quot;%5 has been kept as &quot;%6&quot;.&quot; (%5).</extracomment>
        <translation>wurde von einem anderen Programm geändert, seit %1 sie gelesen oder gespeichert hat</translation>
    </message>
    <message>
        <source>those changes are</source>
        <translation>gehen diese Änderungen</translation>
    </message>
    <message>
        <source>The file as it was found</source>
        <translation>Die Datei, wie sie vorgefunden wurde,</translation>
    </message>
    <message>
        <source>could not be read to check whether another program has changed it since %1 read or saved it</source>
        <translation>konnte nicht gelesen werden, um zu prüfen, ob ein anderes Programm sie geändert hat, seit %1 sie gelesen oder gespeichert hat</translation>
    </message>
    <message>
        <source>any such changes are</source>
        <translation>gehen solche Änderungen</translation>
    </message>
    <message>
        <source>could not be read completely when %1 started</source>
        <translation>konnte beim Start von %1 nicht vollständig gelesen werden</translation>
    </message>
    <message>
        <source>what came after the line that could not be read is</source>
        <translation>geht, was nach der nicht lesbaren Zeile kam,</translation>
    </message>
    <message>
        <source>The original file</source>
        <translation>Die ursprüngliche Datei</translation>
    </message>
    <message>
        <source>has lines that %1 did not read when it started (the first is line %2)</source>
        <translation>hat Zeilen, die %1 beim Start nicht gelesen hat (die erste ist Zeile %2)</translation>
    </message>
    <message>
        <source>they are</source>
        <translation>gehen sie</translation>
    </message>
    <message>
        <source>a copy of the file could not be kept</source>
        <translation>eine Kopie der Datei konnte nicht aufbewahrt werden</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; %2, and a copy of it could not be kept as &quot;%3&quot;:<byte value="xd"/>
%4<byte value="xd"/>
<byte value="xd"/>
The file has not been rewritten, so nothing in it is lost.%5</source>
        <translation>Die Datei „%1“ %2, und eine Kopie davon konnte nicht als „%3“ aufbewahrt werden:<byte value="xd"/>
%4<byte value="xd"/>
<byte value="xd"/>
Die Datei wurde nicht neu geschrieben, daher geht nichts darin verloren.%5</translation>
    </message>
    <message>
        <source> Your change is kept while %1 runs.</source>
        <translation> Ihre Änderung bleibt erhalten, solange %1 läuft.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; %2, so %3 not in %4&apos;s lists and will not be in the rewritten file.<byte value="xd"/>
<byte value="xd"/>
%5 has been kept as &quot;%6&quot;.</source>
        <translation>Die Datei „%1“ %2, daher %3 nicht in die Listen von %4 ein und auch nicht in die neu geschriebene Datei.<byte value="xd"/>
<byte value="xd"/>
%5 wurde als „%6“ aufbewahrt.</translation>
    </message>
    <message>
        <source>The file holds your change, but a power cut could still undo it</source>
        <translation>Die Datei enthält Ihre Änderung, aber ein Stromausfall könnte sie noch rückgängig machen</translation>
    </message>
    <message>
        <source>The file still holds what it held before</source>
        <translation>Die Datei enthält weiterhin, was sie vorher enthielt</translation>
    </message>
    <message>
        <source>, and %1 tries again to save it at your next change.</source>
        <translation>, und %1 versucht bei Ihrer nächsten Änderung erneut, sie zu speichern.</translation>
    </message>
    <message>
        <source>. Your change is kept while %1 runs, and %1 tries again to save it at your next change.</source>
        <translation>. Ihre Änderung bleibt erhalten, solange %1 läuft, und %1 versucht bei Ihrer nächsten Änderung erneut, sie zu speichern.</translation>
    </message>
    <message>
        <source>%1 could not save the file &quot;%2&quot;:<byte value="xd"/>
%3<byte value="xd"/>
<byte value="xd"/>
%4</source>
        <translation>%1 konnte die Datei „%2“ nicht speichern:<byte value="xd"/>
%3<byte value="xd"/>
<byte value="xd"/>
%4</translation>
    </message>
    <message>
        <source>Cannot create &quot;%1&quot;: %2</source>
        <translation>„%1“ kann nicht angelegt werden: %2</translation>
    </message>
</context>
<context>
    <name>Tables</name>
    <message>
        <source>The programme list is full: %1 can hold at most %2 programmes.<byte value="xd"/>
<byte value="xd"/>
Delete some old programmes before you add another: in the programme list, the Delete key on a year, a month or a day deletes all its programmes at once.</source>
        <translation>Die Sendungsliste ist voll: %1 kann höchstens %2 Sendungen aufnehmen.<byte value="xd"/>
<byte value="xd"/>
Löschen Sie einige alte Sendungen, bevor Sie eine weitere hinzufügen: In der Sendungsliste löscht die Entf-Taste auf einem Jahr, einem Monat oder einem Tag alle seine Sendungen auf einmal.</translation>
    </message>
</context>
<context>
    <name>TextEncoding</name>
    <message>
        <source>a tab (%1)</source>
        <translation>ein Tabulator (%1)</translation>
    </message>
    <message>
        <source>a control character (%1)</source>
        <translation>ein Steuerzeichen (%1)</translation>
    </message>
    <message>
        <source>a double quote (&quot;)</source>
        <translation>ein doppeltes Anführungszeichen (&quot;)</translation>
    </message>
</context>
<context>
    <name>UserServices</name>
    <message>
        <source>%1 has shown %2 messages while reading &quot;%3&quot;, and there are more.<byte value="xd"/>
<byte value="xd"/>
Show the rest of them?</source>
        <translation>%1 hat beim Lesen von „%3“ %2 Meldungen gezeigt, und es gibt weitere.<byte value="xd"/>
<byte value="xd"/>
Die übrigen anzeigen?</translation>
    </message>
    <message>
        <source>%1 did not show the rest of its messages while reading &quot;%2&quot;. Not shown:<byte value="xd"/>
</source>
        <translation>%1 hat beim Lesen von „%2“ die übrigen Meldungen nicht gezeigt. Nicht gezeigt:<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>Programmes left out of the guide</source>
        <translation>In der Übersicht weggelassene Sendungen</translation>
    </message>
    <message>
        <source>Names shortened</source>
        <translation>Gekürzte Namen</translation>
    </message>
    <message>
        <source>Questions, each answered with its default answer</source>
        <translation>Fragen, jeweils mit der Vorgabe beantwortet</translation>
    </message>
    <message>
        <source>Other messages</source>
        <translation>Andere Meldungen</translation>
    </message>
</context>
<context>
    <name>WantedList</name>
    <message>
        <source>Line %1 of %2 is left out (%3):<byte value="xd"/>
	%4</source>
        <translation>Zeile %1 in %2 wird weggelassen (%3):<byte value="xd"/>
	%4</translation>
    </message>
    <message>
        <source>its closing double quote is missing</source>
        <translation>das schließende doppelte Anführungszeichen fehlt</translation>
    </message>
    <message>
        <source>it holds no title</source>
        <translation>sie enthält keinen Titel</translation>
    </message>
    <message>
        <source>it is longer than %1 characters, and a listing&apos;s title is read no further</source>
        <translation>sie ist länger als %1 Zeichen, und ein Titel in den Programmdaten wird nicht weiter gelesen</translation>
    </message>
    <message>
        <source>Cannot read &quot;%1&quot;: it is %2 kB, more than a list of wanted titles can be (%3 kB)</source>
        <translation>„%1“ kann nicht gelesen werden: Die Datei ist %2 kB groß, mehr als eine Liste gewünschter Titel sein kann (%3 kB)</translation>
    </message>
    <message>
        <source>Cannot read &quot;%1&quot;: it grew past the %2 kB a list of wanted titles can be while it was read</source>
        <translation>„%1“ kann nicht gelesen werden: Die Datei ist beim Lesen über die zulässigen %2 kB einer Liste gewünschter Titel hinausgewachsen</translation>
    </message>
    <message>
        <source>write &quot;skip&quot; and the listing&apos;s channel id, in double quotes when it holds blanks</source>
        <translation>schreiben Sie „skip“ und die Senderkennung aus den Programmdaten, in doppelten Anführungszeichen, wenn sie Leerzeichen enthält</translation>
    </message>
</context>
<context>
    <name>WeeklyJob</name>
    <message>
        <source>line %1: %2</source>
        <translation>Zeile %1: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not written &quot;name = value&quot;</source>
        <translation>„%1“ ist nicht in der Form „Name = Wert“ geschrieben</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a setting; the settings are %2</source>
        <translation>„%1“ ist keine Einstellung; die Einstellungen sind %2</translation>
    </message>
    <message>
        <source>%1 is given twice</source>
        <translation>%1 ist zweimal angegeben</translation>
    </message>
    <message>
        <source>when takes a weekday and a time, such as &quot;Friday 18:00&quot;, not &quot;%1&quot;</source>
        <translation>when nimmt einen Wochentag und eine Uhrzeit, etwa „Freitag 18:00“, nicht „%1“</translation>
    </message>
    <message>
        <source>start takes first, today or tomorrow, not &quot;%1&quot;</source>
        <translation>start nimmt first, today oder tomorrow, nicht „%1“</translation>
    </message>
    <message>
        <source>print takes yes or no, not &quot;%1&quot;</source>
        <translation>print nimmt yes oder no, nicht „%1“</translation>
    </message>
    <message>
        <source>listing and grabber go against each other: the listing comes from a file or from a command, not both</source>
        <translation>listing und grabber schließen einander aus: Die Programmdaten kommen aus einer Datei oder von einem Befehl, nicht von beiden</translation>
    </message>
    <message>
        <source># Duskplan&apos;s weekly job: what it does once a week, and when.
# Each line is &quot;name = value&quot;; a line that starts with # is a comment.
# A relative file name counts from this folder; ~/ is your home folder.

# When: a weekday and a time on the 24-hour clock. The job runs then, or as soon
# as the computer is on after that.
when = Friday 18:00

# Where the listing comes from: an XMLTV file...
#listing = ~/listings.xml
# ...or a command whose output is the listing, such as your grabber:
#grabber = curl -fsS https://example.org/tv/listing.xml
# With neither, the guide is made from progs.txt as it stands.

# The guide&apos;s first evening: today, tomorrow, or first (the earliest programme&apos;s).
start = today

# Where the page goes as a PDF, and where its calendar goes (an iCalendar file
# for your phone). Leave a value out for none.
pdf = guide.pdf
calendar = guide.ics

# Whether the page is printed on the default printer: yes or no.
print = no
</source>
        <extracomment>The settings file of the weekly job. Translate the comments only: the names before &quot;=&quot; and the words first, today, tomorrow, yes and no stay in English. Weekdays may be English or German.</extracomment>
        <translation># Duskplans wöchentlicher Auftrag: was er einmal in der Woche tut, und wann.
# Jede Zeile lautet &quot;Name = Wert&quot;; eine Zeile, die mit # beginnt, ist ein Kommentar.
# Die Namen vor &quot;=&quot; und die Wörter first, today, tomorrow, yes und no bleiben englisch.
# Ein relativer Dateiname gilt ab diesem Ordner; ~/ ist Ihr Persönlicher Ordner.

# Wann: ein Wochentag und eine Uhrzeit (24 Stunden). Der Auftrag läuft dann, oder
# sobald der Rechner danach eingeschaltet ist.
when = Freitag 18:00

# Woher die Programmdaten kommen: eine XMLTV-Datei ...
#listing = ~/listings.xml
# ... oder ein Befehl, der sie ausgibt, etwa Ihr Grabber:
#grabber = curl -fsS https://example.org/tv/listing.xml
# Ohne beides entsteht die Übersicht aus progs.txt, wie es ist.

# Der erste Abend der Übersicht: today (heute), tomorrow (morgen) oder first
# (der der frühesten Sendung).
start = today

# Wohin die Seite als PDF geht und wohin ihr Kalender (eine iCalendar-Datei für
# Ihr Telefon). Ohne Wert entsteht keine.
pdf = uebersicht.pdf
calendar = uebersicht.ics

# Ob die Seite auf dem Standarddrucker gedruckt wird: yes oder no.
print = no
</translation>
    </message>
    <message>
        <source>Duskplan&apos;s weekly job</source>
        <translation>Duskplans wöchentlicher Auftrag</translation>
    </message>
    <message>
        <source>%1 could not be written, so the job cannot note when it ran: %2</source>
        <translation>%1 konnte nicht geschrieben werden, daher kann der Auftrag nicht festhalten, wann er lief: %2</translation>
    </message>
    <message>
        <source>%1 may be changed by other users than you, and it names a command that the job runs as you, so the job does not run. Make it yours and writable by you alone: chmod go-w &quot;%1&quot;</source>
        <translation>%1 kann von anderen Benutzern als Ihnen geändert werden und nennt einen Befehl, den der Auftrag unter Ihrem Namen ausführt; daher läuft der Auftrag nicht. Machen Sie die Datei zu Ihrer eigenen, die nur Sie ändern können: chmod go-w &quot;%1&quot;</translation>
    </message>
    <message>
        <source>&quot;%1 %2&quot; did not run to its end: %3</source>
        <translation>„%1 %2“ lief nicht bis zum Ende: %3</translation>
    </message>
    <message>
        <source>The grabber &quot;%1&quot; could not be run: %2. Nothing has been imported, and the guide has not been written.</source>
        <translation>Der Grabber „%1“ konnte nicht ausgeführt werden: %2. Nichts wurde importiert, und die Übersicht wurde nicht geschrieben.</translation>
    </message>
    <message>
        <source>The grabber &quot;%1&quot; failed (exit code %2). Nothing has been imported, and the guide has not been written; the job tries again in an hour.</source>
        <translation>Der Grabber „%1“ ist gescheitert (Rückgabewert %2). Nichts wurde importiert, und die Übersicht wurde nicht geschrieben; der Auftrag versucht es in einer Stunde erneut.</translation>
    </message>
    <message>
        <source>No file could be made for the grabber&apos;s listing: %1</source>
        <translation>Für die Programmdaten des Grabbers konnte keine Datei angelegt werden: %1</translation>
    </message>
    <message>
        <source>the listing %1 imported</source>
        <translation>die XMLTV-Datei %1 importiert</translation>
    </message>
    <message>
        <source>the listing of &quot;%1&quot; imported</source>
        <translation>die Programmdaten von „%1“ importiert</translation>
    </message>
    <message>
        <source>the guide written to %1</source>
        <translation>die Übersicht in %1 geschrieben</translation>
    </message>
    <message>
        <source>its calendar written to %1</source>
        <translation>ihr Kalender in %1 geschrieben</translation>
    </message>
    <message>
        <source>the guide printed</source>
        <translation>die Übersicht gedruckt</translation>
    </message>
    <message>
        <source>The weekly job has no settings file, and none could be written at %1: %2</source>
        <translation>Der wöchentliche Auftrag hat keine Einstellungsdatei, und unter %1 konnte keine angelegt werden: %2</translation>
    </message>
    <message>
        <source>The weekly job had no settings yet, so it did nothing. A settings file has been written for you to fill in: %1
Say in it when the job runs and where the listing comes from, then run &quot;%2 --weekly --now&quot; to try it.</source>
        <translation>Der wöchentliche Auftrag hatte noch keine Einstellungen und hat daher nichts getan. Eine Einstellungsdatei zum Ausfüllen wurde angelegt: %1
Geben Sie darin an, wann der Auftrag läuft und woher die Programmdaten kommen, und probieren Sie ihn dann mit „%2 --weekly --now“ aus.</translation>
    </message>
    <message>
        <source>The weekly job did nothing: %1 needs mending.
%2</source>
        <translation>Der wöchentliche Auftrag hat nichts getan: %1 muss berichtigt werden.
%2</translation>
    </message>
    <message>
        <source>Duskplan&apos;s weekly job is done:</source>
        <translation>Duskplans wöchentlicher Auftrag ist erledigt:</translation>
    </message>
    <message>
        <source>Next run: %1.</source>
        <translation>Nächster Lauf: %1.</translation>
    </message>
    <message>
        <source>Other users than you may put another file in the place of %1, as they may write to its folder, and it names a command that the job runs as you, so the job does not run. Make the folder yours and writable by you alone: chmod go-w &quot;%2&quot;</source>
        <translation>Andere Benutzer als Sie können eine andere Datei an die Stelle von %1 setzen, da sie in ihren Ordner schreiben dürfen, und die Datei nennt einen Befehl, den der Auftrag unter Ihrem Namen ausführt; daher läuft der Auftrag nicht. Machen Sie den Ordner zu Ihrem eigenen, in den nur Sie schreiben können: chmod go-w &quot;%2&quot;</translation>
    </message>
    <message>
        <source>The weekly job did nothing: %1 could not be read: %2</source>
        <translation>Der wöchentliche Auftrag hat nichts getan: %1 konnte nicht gelesen werden: %2</translation>
    </message>
</context>
<context>
    <name>XmltvImport</name>
    <message>
        <source>it cannot be read: write &quot;map&quot;, the listing&apos;s channel id and your channel, with double quotes around one that holds blanks</source>
        <translation>sie ist nicht lesbar: Schreiben Sie „map“, die Senderkennung in den Programmdaten und Ihren Sender, mit doppelten Anführungszeichen um einen, der Leerzeichen enthält</translation>
    </message>
    <message>
        <source>the listing has no channel &quot;%1&quot;</source>
        <translation>die Programmdaten haben keinen Sender „%1“</translation>
    </message>
    <message>
        <source> (an id that holds blanks goes in double quotes)</source>
        <translation> (eine Kennung mit Leerzeichen gehört in doppelte Anführungszeichen)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is neither the ID nor the name of a channel in channels.txt</source>
        <translation>„%1“ ist weder die Kennung noch der Name eines Senders in channels.txt</translation>
    </message>
    <message>
        <source><byte value="xd"/>
	Line %1: %2<byte value="xd"/>
		%3</source>
        <translation><byte value="xd"/>
	Zeile %1: %2<byte value="xd"/>
		%3</translation>
    </message>
    <message>
        <source>These map lines of wanted.txt map no channel:</source>
        <translation>Diese map-Zeilen von wanted.txt ordnen keinen Sender zu:</translation>
    </message>
    <message>
        <source>Wanted programmes on channels that are not in your channel list were left out:<byte value="xd"/>
</source>
        <translation>Gewünschte Sendungen auf Sendern, die nicht in Ihrer Senderliste stehen, wurden weggelassen:<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>	%1%2: %3 programme%4<byte value="xd"/>
</source>
        <translation>	%1%2: %3 Sendung%4<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>(no channel given)</source>
        <translation>(kein Sender angegeben)</translation>
    </message>
    <message>
        <source>s</source>
        <extracomment>Added to &quot;programme&quot; in &quot;	%1%2: %3 programme%4&quot; when the count is not 1.</extracomment>
        <translation>en</translation>
    </message>
    <message>
        <source>too early</source>
        <translation>zu früh</translation>
    </message>
    <message>
        <source>too late</source>
        <translation>zu spät</translation>
    </message>
    <message>
        <source>too short</source>
        <translation>zu kurz</translation>
    </message>
    <message>
        <source>without an end time</source>
        <translation>ohne Endzeit</translation>
    </message>
    <message>
        <source>with a time that cannot be read</source>
        <translation>mit einer Zeit, die nicht lesbar ist</translation>
    </message>
    <message>
        <source>with a date the programme file cannot hold</source>
        <translation>mit einem Datum, das die Sendungsdatei nicht aufnehmen kann</translation>
    </message>
    <message>
        <source>the programme list being full</source>
        <translation>weil die Sendungsliste voll ist</translation>
    </message>
    <message>
        <source>programmes read: %1</source>
        <translation>gelesene Sendungen: %1</translation>
    </message>
    <message>
        <source>wanted: %1</source>
        <translation>gewünscht: %1</translation>
    </message>
    <message>
        <source>to be added: %1</source>
        <translation>hinzuzufügen: %1</translation>
    </message>
    <message>
        <source>added: 0 (%1 not saved, as progs.txt could not be written)</source>
        <translation>hinzugefügt: 0 (%1 nicht gespeichert, da progs.txt nicht geschrieben werden konnte)</translation>
    </message>
    <message>
        <source>added: %1</source>
        <translation>hinzugefügt: %1</translation>
    </message>
    <message>
        <source>already there: %1</source>
        <translation>schon vorhanden: %1</translation>
    </message>
    <message>
        <source>dropped: %1</source>
        <translation>weggelassen: %1</translation>
    </message>
    <message>
        <source>names shortened: %1</source>
        <translation>gekürzte Namen: %1</translation>
    </message>
    <message>
        <source>on unmapped channels: %1</source>
        <translation>auf nicht zugeordneten Sendern: %1</translation>
    </message>
    <message>
        <source>(--verbose lists each programme dropped or shortened to fit the guide)</source>
        <translation>(--verbose nennt jede Sendung, die weggelassen oder für die Übersicht gekürzt wurde)</translation>
    </message>
    <message>
        <source>Import of the listing &quot;%1&quot;%2:<byte value="xd"/>
</source>
        <translation>Import der XMLTV-Datei „%1“%2:<byte value="xd"/>
</translation>
    </message>
    <message>
        <source> (a dry run: nothing was written)</source>
        <translation> (ein Probelauf: nichts wurde geschrieben)</translation>
    </message>
    <message>
        <source><byte value="xd"/>
<byte value="xd"/>
Nothing has been imported.</source>
        <translation><byte value="xd"/>
<byte value="xd"/>
Es wurde nichts importiert.</translation>
    </message>
    <message>
        <source>The title &quot;%1&quot; given with --title is left out (%2).</source>
        <translation>Der mit --title angegebene Titel „%1“ wird weggelassen (%2).</translation>
    </message>
    <message>
        <source>No programme is wanted: write the titles you follow, one on each line, into &quot;%1&quot;, or give them with --title.</source>
        <translation>Es ist keine Sendung gewünscht: Schreiben Sie die Titel, die Sie verfolgen, je einen pro Zeile in „%1“, oder geben Sie sie mit --title an.</translation>
    </message>
    <message>
        <source>The channel file &quot;%1&quot; could not be read to its end (the message before this one says why), so the listing&apos;s channels cannot be matched to yours.<byte value="xd"/>
<byte value="xd"/>
Nothing has been imported.</source>
        <translation>Die Senderdatei „%1“ konnte nicht bis zu ihrem Ende gelesen werden (die vorige Meldung sagt, warum), daher lassen sich die Sender der Programmdaten nicht Ihren zuordnen.<byte value="xd"/>
<byte value="xd"/>
Es wurde nichts importiert.</translation>
    </message>
    <message>
        <source>The programme file &quot;%1&quot; could not be read to its end, so the import does not rewrite it: it would keep only the programmes before the fault. Mend the file (start %2 to see where it stops, or take back a copy such as &quot;%1.bak&quot;) and import again.<byte value="xd"/>
<byte value="xd"/>
Nothing has been imported.</source>
        <translation>Die Sendungsdatei „%1“ konnte nicht bis zu ihrem Ende gelesen werden, daher schreibt der Import sie nicht neu: Sie enthielte nur noch die Sendungen vor dem Fehler. Reparieren Sie die Datei (starten Sie %2, um zu sehen, wo sie abbricht, oder holen Sie eine Kopie wie „%1.bak“ zurück) und importieren Sie erneut.<byte value="xd"/>
<byte value="xd"/>
Es wurde nichts importiert.</translation>
    </message>
    <message>
        <source>The listing &quot;%1&quot; cannot be opened: %2<byte value="xd"/>
<byte value="xd"/>
Nothing has been imported.</source>
        <translation>Die XMLTV-Datei „%1“ kann nicht geöffnet werden: %2<byte value="xd"/>
<byte value="xd"/>
Es wurde nichts importiert.</translation>
    </message>
    <message>
        <source>The listing &quot;%1&quot; cannot be read at line %2, column %3: %4<byte value="xd"/>
<byte value="xd"/>
Nothing has been imported.</source>
        <translation>Die XMLTV-Datei „%1“ kann in Zeile %2, Spalte %3 nicht gelesen werden: %4<byte value="xd"/>
<byte value="xd"/>
Es wurde nichts importiert.</translation>
    </message>
    <message numerus="yes">
        <source>The programme &quot;%1&quot; is %n minutes long, but the clocks go back while it is on: on the clock it runs from %3 to %4, which the guide cannot show. It will be omitted from the guide.</source>
        <translation>
            <numerusform>Die Sendung „%1“ ist %n Minute lang, aber während sie läuft, wird die Uhr zurückgestellt: Laut Uhr läuft sie von %3 bis %4, was die Übersicht nicht zeigen kann. Sie wird in der Übersicht weggelassen.</numerusform>
            <numerusform>Die Sendung „%1“ ist %n Minuten lang, aber während sie läuft, wird die Uhr zurückgestellt: Laut Uhr läuft sie von %3 bis %4, was die Übersicht nicht zeigen kann. Sie wird in der Übersicht weggelassen.</numerusform>
        </translation>
    </message>
    <message>
        <source>to be removed: %1</source>
        <translation>zu entfernen: %1</translation>
    </message>
    <message>
        <source>removed: 0 (%1 not saved, as progs.txt could not be written)</source>
        <translation>entfernt: 0 (%1 nicht gespeichert, da progs.txt nicht geschrieben werden konnte)</translation>
    </message>
    <message>
        <source>removed: %1</source>
        <translation>entfernt: %1</translation>
    </message>
    <message>
        <source>The record of the printed page &quot;%1&quot; cannot be read: %2.<byte value="xd"/>
<byte value="xd"/>
This import cannot tell whether the printed page is out of date; printing the guide again makes a new record.</source>
        <translation>Das Protokoll der gedruckten Seite „%1“ kann nicht gelesen werden: %2.<byte value="xd"/>
<byte value="xd"/>
Dieser Import kann nicht sagen, ob die gedruckte Seite veraltet ist; wenn Sie die Übersicht erneut drucken, entsteht ein neues Protokoll.</translation>
    </message>
    <message>
        <source> It has been kept as &quot;%1&quot;, and a new record begins with the programmes this import adds.</source>
        <translation> Es wurde als „%1“ aufbewahrt, und ein neues Protokoll beginnt mit den Sendungen, die dieser Import hinzufügt.</translation>
    </message>
    <message>
        <source> A copy of it could not be kept as &quot;%1&quot; (%2), so it is left as it is.</source>
        <translation> Eine Kopie davon konnte nicht als „%1“ angelegt werden (%2), daher bleibt es, wie es ist.</translation>
    </message>
    <message>
        <source>The record of imported programmes &quot;%1&quot; cannot be read: %2.<byte value="xd"/>
<byte value="xd"/>
This import takes nothing out of the guide; it adds what it should.%3</source>
        <translation>Das Protokoll der importierten Sendungen „%1“ kann nicht gelesen werden: %2.<byte value="xd"/>
<byte value="xd"/>
Dieser Import entfernt nichts aus der Übersicht; er fügt hinzu, was er soll.%3</translation>
    </message>
    <message>
        <source>The programmes have been imported, but %1 could not note them in &quot;%2&quot;:<byte value="xd"/>
%3<byte value="xd"/>
<byte value="xd"/>
The next import will not take them out of the guide when the listing no longer has them.</source>
        <translation>Die Sendungen wurden importiert, aber %1 konnte sie nicht in „%2“ vermerken:<byte value="xd"/>
%3<byte value="xd"/>
<byte value="xd"/>
Der nächste Import entfernt sie nicht aus der Übersicht, wenn die Programmdaten sie nicht mehr enthalten.</translation>
    </message>
    <message>
        <source>to be changed: %1</source>
        <translation>zu ändern: %1</translation>
    </message>
    <message>
        <source>changed: 0 (%1 not saved, as progs.txt could not be written)</source>
        <translation>geändert: 0 (%1 nicht gespeichert, da progs.txt nicht geschrieben werden konnte)</translation>
    </message>
    <message>
        <source>changed: %1</source>
        <translation>geändert: %1</translation>
    </message>
    <message>
        <source><byte value="xd"/>
Add such a channel to channels.txt, or map it to one of yours with a line &quot;map «listing channel» «channel ID»&quot; in wanted.txt. A channel you do not receive is left out without a word with a line &quot;skip «listing channel»&quot;.</source>
        <translation><byte value="xd"/>
Fügen Sie einen solchen Sender zu channels.txt hinzu, oder ordnen Sie ihn mit einer Zeile „map »Sender in den Programmdaten« »Senderkennung«“ in wanted.txt einem Ihrer Sender zu. Einen Sender, den Sie nicht empfangen, lässt eine Zeile „skip »Sender in den Programmdaten«“ wortlos weg.</translation>
    </message>
    <message>
        <source>on skipped channels: %1</source>
        <translation>auf übersprungenen Sendern: %1</translation>
    </message>
    <message>
        <source>The record of imported programmes &quot;%1&quot; cannot be read: %2.<byte value="xd"/>
<byte value="xd"/>
This import takes nothing out of the guide; it adds what it should. As that file cannot be read or does not begin like a record, it is neither copied nor written over, and this import notes nothing in it: move it away to let a new record begin.</source>
        <translation>Das Protokoll der importierten Sendungen „%1“ kann nicht gelesen werden: %2.<byte value="xd"/>
<byte value="xd"/>
Dieser Import entfernt nichts aus der Übersicht; er fügt hinzu, was er soll. Da diese Datei nicht gelesen werden kann oder nicht wie ein Protokoll beginnt, wird sie weder kopiert noch überschrieben, und dieser Import vermerkt nichts darin: Verschieben Sie sie, damit ein neues Protokoll beginnen kann.</translation>
    </message>
</context>
<context>
    <name>XmltvListing</name>
    <message>
        <source>the file cannot be read: %1</source>
        <translation>die Datei kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>the compressed listing cannot be unpacked</source>
        <translation>die komprimierte XMLTV-Datei kann nicht entpackt werden</translation>
    </message>
    <message>
        <source>the compressed listing is cut short</source>
        <translation>die komprimierte XMLTV-Datei ist abgeschnitten</translation>
    </message>
    <message>
        <source>the compressed listing is damaged (data after the zeros that end it)</source>
        <translation>die komprimierte XMLTV-Datei ist beschädigt (Daten nach den Nullen, die sie beenden)</translation>
    </message>
    <message>
        <source>the compressed listing is damaged (%1)</source>
        <translation>die komprimierte XMLTV-Datei ist beschädigt (%1)</translation>
    </message>
    <message>
        <source>the file ends before the listing does</source>
        <translation>die Datei endet, bevor die Programmdaten zu Ende sind</translation>
    </message>
    <message>
        <source>its encoding is not one that %1 reads (UTF-8, UTF-16, or a code page of one byte a character)</source>
        <translation>ihre Kodierung ist keine, die %1 liest (UTF-8, UTF-16 oder eine Codepage mit einem Byte je Zeichen)</translation>
    </message>
    <message>
        <source>a tag, comment or declaration is longer than %1 bytes, more than a listing ever holds</source>
        <translation>ein Tag, Kommentar oder eine Deklaration ist länger als %1 Bytes, mehr als eine XMLTV-Datei je enthält</translation>
    </message>
    <message>
        <source>it has an element or attribute name longer than %1 bytes</source>
        <translation>sie hat einen Element- oder Attributnamen, der länger als %1 Bytes ist</translation>
    </message>
    <message>
        <source>it uses more than %1 different names of elements and attributes</source>
        <translation>sie verwendet mehr als %1 verschiedene Element- und Attributnamen</translation>
    </message>
    <message>
        <source>it names more than %1 different channels</source>
        <translation>sie nennt mehr als %1 verschiedene Sender</translation>
    </message>
    <message>
        <source>it declares the entity &quot;%1&quot;, and XMLTV listings use none</source>
        <translation>sie deklariert die Entität „%1“, und XMLTV-Dateien verwenden keine</translation>
    </message>
    <message>
        <source>its elements are nested more than %1 deep</source>
        <translation>ihre Elemente sind mehr als %1 Ebenen tief verschachtelt</translation>
    </message>
    <message>
        <source>an element has more than %1 attributes</source>
        <translation>ein Element hat mehr als %1 Attribute</translation>
    </message>
    <message>
        <source>this is not an XMLTV listing: its outer element is &lt;%1&gt;, not &lt;tv&gt;</source>
        <translation>dies ist keine XMLTV-Datei: ihr Wurzelelement ist &lt;%1&gt;, nicht &lt;tv&gt;</translation>
    </message>
    <message>
        <source>it holds more than %1 programmes</source>
        <translation>sie enthält mehr als %1 Sendungen</translation>
    </message>
    <message>
        <source>it holds more than %1 showings of wanted titles</source>
        <translation>sie enthält mehr als %1 Ausstrahlungen gewünschter Titel</translation>
    </message>
</context>
<context>
    <name>frmAddChnl</name>
    <message>
        <source>Add new channel</source>
        <translation>Neuer Sender</translation>
    </message>
    <message>
        <source>Channel name</source>
        <translation>Sendername</translation>
    </message>
    <message>
        <source>Channel ID</source>
        <translation>Senderkennung</translation>
    </message>
    <message>
        <source>Channel number</source>
        <translation>Sendernummer</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Hinzufügen</translation>
    </message>
    <message>
        <source>No channel name.</source>
        <translation>Kein Sendername.</translation>
    </message>
    <message>
        <source>Channel ID must be exactly four characters.</source>
        <translation>Die Senderkennung muss genau vier Zeichen lang sein.</translation>
    </message>
    <message>
        <source>There is already a channel with this name.</source>
        <translation>Es gibt schon einen Sender mit diesem Namen.</translation>
    </message>
    <message>
        <source>This channel ID is not unique, it has already been defined for the channel &quot;%1&quot;.</source>
        <translation>Diese Senderkennung ist nicht eindeutig, sie ist schon für den Sender „%1“ vergeben.</translation>
    </message>
    <message>
        <source>This channel number is not unique, the channel &quot;%1&quot; already has this number.</source>
        <translation>Diese Sendernummer ist nicht eindeutig, der Sender „%1“ hat schon diese Nummer.</translation>
    </message>
    <message>
        <source>A channel name cannot contain a double quote (&quot;), since the channel file has no way to write one.</source>
        <translation>Ein Sendername kann kein doppeltes Anführungszeichen (&quot;) enthalten, da die Senderdatei keines schreiben kann.</translation>
    </message>
    <message>
        <source>The channel name contains a character that the channel file cannot hold: a tab or other control character.</source>
        <translation>Der Sendername enthält ein Zeichen, das die Senderdatei nicht aufnehmen kann: einen Tabulator oder ein anderes Steuerzeichen.</translation>
    </message>
    <message>
        <source>A channel ID cannot contain a double quote (&quot;), since the channel file has no way to write one.</source>
        <translation>Eine Senderkennung kann kein doppeltes Anführungszeichen (&quot;) enthalten, da die Senderdatei keines schreiben kann.</translation>
    </message>
    <message>
        <source>The channel ID contains a character that the channel file cannot hold: a tab or other control character.</source>
        <translation>Die Senderkennung enthält ein Zeichen, das die Senderdatei nicht aufnehmen kann: einen Tabulator oder ein anderes Steuerzeichen.</translation>
    </message>
    <message>
        <source>The channel number must be a whole number from -32768 to 32767.</source>
        <translation>Die Sendernummer muss eine ganze Zahl von -32768 bis 32767 sein.</translation>
    </message>
</context>
<context>
    <name>frmPreview</name>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Ändern</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;Drucken</translation>
    </message>
    <message>
        <source>First</source>
        <translation>Anfang</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Heute</translation>
    </message>
    <message>
        <source>Tomorrow</source>
        <translation>Morgen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
</context>
<context>
    <name>frmProgEdit</name>
    <message>
        <source>Programme name</source>
        <translation>Sendungsname</translation>
    </message>
    <message>
        <source>Starts at</source>
        <translation>Beginnt um</translation>
    </message>
    <message>
        <source>, and ends at</source>
        <translation> und endet um</translation>
    </message>
    <message>
        <source>on...</source>
        <translation>am …</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>Sender</translation>
    </message>
    <message>
        <source>Programme is important</source>
        <translation>Sendung ist wichtig</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Shift+Enter or Ctrl+Enter stores the entries as a new programme</source>
        <translation>Umschalt+Eingabe oder Strg+Eingabe speichert die Einträge als neue Sendung</translation>
    </message>
</context>
<context>
    <name>frmProgList</name>
    <message>
        <source>Programmes</source>
        <translation>Sendungen</translation>
    </message>
    <message>
        <source>Create &amp;new</source>
        <translation>&amp;Neu anlegen</translation>
    </message>
    <message>
        <source>&amp;Edit selected</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Delete selected</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
</context>
</TS>
