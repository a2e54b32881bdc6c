<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AppFolder</name>
    <message>
        <source>%1 cannot find a folder to keep its data in: neither XDG_DATA_HOME nor HOME names one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cannot create its data folder &quot;%2&quot;: %3.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ChannelFile</name>
    <message>
        <source>Line %1 of %2 cannot be read (%3): %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the channel number is outside -32768 to 32767</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the ID needs two double quotes around it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the name after the comma needs two double quotes around it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The channel list is full: %1 can hold at most %2 channels, so the channels from line %3 of %4 on are left out.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file ends after CHANNELS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The default channel text is missing from the program</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No channel definitions were found, therefore a file with a couple of channels has been created.<byte value="xd"/>
<byte value="xd"/>
You should edit this as suitable for your own receiver...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>unexpected argument &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is given twice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--pdf needs the name of the file to write</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--start needs first, today or tomorrow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--start takes first, today or tomorrow, not &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--start goes with --pdf FILE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--resolve-overlaps is given twice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--import-xmltv is given twice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--import-xmltv needs the name of the listing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--title needs a title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--title, --dry-run, --quiet, --verbose and --resolve-overlaps go with --import-xmltv FILE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--quiet and --verbose go against each other</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The guide has not been written: the channel file &quot;%1&quot; could not be read to its end (the message before this one says why), so the page would not name the programmes&apos; channels.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing has been imported: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 takes no arguments</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 must come first</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown option &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>is</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>are</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>duskplan: %1 %2 not an option and %2 ignored; &quot;duskplan --help&quot; lists the options.
</source>
        <extracomment>%2 is &quot;is&quot; or &quot;are&quot;, as translated here.</extracomment>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Usage: duskplan                  opens the preview window
       duskplan --pdf FILE [--start first|today|tomorrow]
       duskplan --import-xmltv FILE [--title TEXT]... [--dry-run]
                [--quiet | --verbose] [--resolve-overlaps]
       duskplan --help | --version
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
  --pdf FILE           writes the guide into FILE as a one-page PDF, no window
  --start WHEN         the first evening: first, today (the default) or tomorrow
  --import-xmltv FILE  adds the wanted programmes of the XMLTV listing FILE
  --title TEXT         also wants this title, for this run; may be given again
  --dry-run            prints what the import would add, and changes nothing
  --quiet              prints only what went wrong, not the import&apos;s summary
  --verbose            also lists each programme the import dropped or shortened
  --resolve-overlaps   a new programme that overlaps gives way to a free airing
  --help               shows this text
  --version            shows the version

The channel and programme files (and wanted.txt) are kept in the folder
  %1
A command line whose second character is h, H or ? (such as /h, -h or /?) shows
the version box.
Exit codes: 0 done, 1 not done (the reason is on standard error), 2 a command
line that cannot be followed.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 version %2, dated %3
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Run &quot;duskplan --help&quot; for the options.
</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DataFile</name>
    <message>
        <source>Cannot read &quot;%1&quot;: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot open &quot;%1&quot;: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot read &quot;%1&quot;: it grew past the %2 MB a data file can be while it was read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot read &quot;%1&quot;: it is written in %2, an encoding %3 cannot read. Save it as UTF-8 or Windows-1252 text.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DataSaves</name>
    <message>
        <source>The channel list is full: %1 can hold at most %2 channels.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot;: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>these files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 could not save your changes to %2:<byte value="xd"/>
%3<byte value="xd"/>
<byte value="xd"/>
If you quit now, those changes are lost. Quit anyway?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DateGridM</name>
    <message>
        <source>Unable to determine printer resolution, will assume 300dpi...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>12-hour</source>
        <extracomment>How the hours along the top of the guide are written: &quot;12-hour&quot; keeps the labels &quot;7pm&quot; to &quot;3am&quot; (midnight &quot;0am&quot;); any other text is a QTime format for the 24-hour clock, such as &quot;H:mm&quot;.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MMM d</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> more</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Some evenings hold more programmes at the same time than the guide can show side by side (%1 at most). These are left out of the page, which shows &quot;+N more&quot; in their place:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source><byte value="xd"/>
	%1: &quot;%2&quot; on %3, %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ddd d MMM</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source><byte value="xd"/>
	and %1 more</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This is </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, by </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>. For support, please visit: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[this message is faculative and will not appear in your printouts]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Overflow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subscript out of range</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EveningTime</name>
    <message>
        <source>Unable to make sense of the %1 time. [%2]<byte value="xd"/>
Please specify it like 9.30 or 21h30...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>start</source>
        <extracomment>Stands for %1 in the messages about a typed time (&quot;The %1 time has not been given.&quot;); a language that makes one word of &quot;start time&quot; puts the whole word here and leaves &quot;time&quot; out there.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>end</source>
        <extracomment>See &quot;start&quot;.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The %1 time has not been given.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The %1 time is incorrectly specified. <byte value="xd"/>
It should be &lt;hour&gt;&lt;sep&gt;&lt;minute&gt;, such as 9.30 or 21h30 for half past nine (pm).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The %1 time hours are bogus - should be in the range 1 to 12 before am or pm!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The %1 time hours are bogus - should be in the range 0 to 23!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This programme starts too early, the grid only shows programming after 7pm. Therefore this programme will be clipped to begin at 7pm. This does not affect the final printout.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This programme goes on too long, the grid only goes up to 4am. Therefore this programme will be clipped to finish at 4am. This does not affect the final printout.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The %1 time minutes are bogus - should be in the range 0 to 59!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FileSafety</name>
    <message>
        <source>a folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a pipe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a socket</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>number %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is %1, not a file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is larger than a data file can be (%1 MB)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it could not be read: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is %1 MB, more than a data file can be (%2 MB)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>every name for a copy up to this one is taken</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a link that belongs to another user (%2) and leads to &quot;%3&quot;: %4 writes through no link but one of its user&apos;s own</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; leads through too many links</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the new file is in place, but its folder could not be synced to disk: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FolderLock</name>
    <message>
        <source>The files in &quot;%1&quot; cannot be locked (%2): their file system offers no locks, so %3 cannot make sure that no other run of it saves at the same time.<byte value="xd"/>
<byte value="xd"/>
%3 saves without a lock, and before each save checks that the file is still as it read or saved it; a file that another program has changed is kept as a copy first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>process %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>process %1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the folder &quot;%1&quot; cannot be opened: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>another program</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting for %1 to finish with the files in &quot;%2&quot; (at most %3 seconds).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>you stopped waiting for %1 to finish with the files in &quot;%2&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 has been working on the files in &quot;%2&quot; for more than %3 seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the files in &quot;%1&quot; cannot be locked: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Help</name>
    <message>
        <source>%1 Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;h2&gt;Help is not available&lt;/h2&gt;&lt;p&gt;The help file &lt;b&gt;%1&lt;/b&gt; was not found in the folder &lt;b&gt;%2&lt;/b&gt;.&lt;/p&gt;&lt;p&gt;Install %3 again to put it back.&lt;/p&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImportOverlaps</name>
    <message>
        <source>ddd d MMM</source>
        <extracomment>The date format of an evening in the import&apos;s messages.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> on </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wanted programmes that overlap on one evening share its row in the guide:<byte value="xd"/>
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; %2 on %3%4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (already in progs.txt)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source><byte value="xd"/>
	%1 %2: left out, %3 taken instead</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source><byte value="xd"/>
	%1: no other airing in the listing without an overlap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source><byte value="xd"/>
	%1: also %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Initialise</name>
    <message>
        <source>This is %1 version %2, dated %3.<byte value="xd"/>
<byte value="xd"/>
The resource folder is &quot;%4&quot;<byte value="xd"/>
</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - Decentralised Error Catch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the platform &quot;%1&quot; cannot be started</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the display &quot;%1&quot; cannot be reached</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DISPLAY is not set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>duskplan: the window needs a display, and there is none (%1).
Start Duskplan from a desktop session; &quot;duskplan --pdf FILE&quot; writes the guide without a display.
</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PainterSurface</name>
    <message>
        <source>The page cannot be drawn on</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PrintM</name>
    <message>
        <source>Error while printing - %1<byte value="xd"/>
<byte value="xd"/>
Printout abandoned.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to set medium quality, will continue using default (which is %1dpi).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Printout problem</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The printer &quot;%1&quot; is not accepting print jobs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is one of %2&apos;s own data files or a copy of one, and a PDF written there would take its place. Choose another file name for the PDF.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is %2, not a file, so no PDF can be written there. Choose another file name for the PDF.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; already exists and is not a PDF file, so %2 does not replace it. Choose another file name for the PDF.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error while printing - No default printer is set up on this system.<byte value="xd"/>
<byte value="xd"/>
Save your programme guide as a PDF file instead?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save the programme guide as a PDF file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print your programme guide to the system default printer (%1)?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PrinterPage</name>
    <message>
        <source>The printer could not finish the page</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProgrammeFile</name>
    <message>
        <source>Line %1 of %2 cannot be read (%3): %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the %1 time needs two digits, &quot;h&quot; and two digits</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Encountered an out of range time in the definition:<byte value="xd"/>
	%1<byte value="xd"/>
<byte value="xd"/>
The start time is %2hXX, did you mean %3hXX?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the name needs two double quotes around it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file ends after the date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>this is not a date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The programme list is full: %1 can hold at most %2 programmes, so the programmes from line %3 of %4 on are left out.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot locate programme data!<byte value="xd"/>
<byte value="xd"/>
You must create a file called &apos;progs.txt&apos; which contains entries for your programmes.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProgrammeFit</name>
    <message>
        <source>The programme &quot;%1&quot; is on too early (the guide can only show programmes from 7pm onwards); so it %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The programme &quot;%1&quot; is on too late (the guide can only show programmes until 4am); so it %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The programme &quot;%1&quot; is only %2 minutes long, and is therefore too short to display properly. It %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>will be omitted from the guide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The programme &quot;%1&quot; name is too long, it will be truncated to &quot;%2&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProgrammeM</name>
    <message>
        <source> on </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (important)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>dddd d</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You must either choose an existing channel, or add a definition for a new channel.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to delete &quot;%1&quot;?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete the %1 programmes of %2?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add new programme</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit programme %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot be added to the guide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The programme &quot;%1&quot; ends at %2, before it starts at %3; so it %4.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>	&quot;%1&quot; on %2, %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>	and %1 more</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; overlaps %2 on the same evening:<byte value="xd"/>
%3<byte value="xd"/>
<byte value="xd"/>
Store it anyway?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>another programme</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>other programmes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Oops! No programme name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The programme name cannot contain %1, since the programme file has no way to write it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The programme name &quot;%1&quot; may be too long.<byte value="xd"/>
Would you like to change it to be something shorter?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You are setting the date of a programme in the past. Is this intentional?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The stored reference for the programme you are editing is out of range. This programme will be added as a NEW programme.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QtUserServices</name>
    <message>
        <source>%1 more lines: &quot;Show Details...&quot; shows them all.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Stop waiting</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SaveTransaction</name>
    <message>
        <source>has been changed by another program since %1 read or saved it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>those changes are</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file as it was found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>could not be read to check whether another program has changed it since %1 read or saved it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>any such changes are</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>could not be read completely when %1 started</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>what came after the line that could not be read is</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The original file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>has lines that %1 did not read when it started (the first is line %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>they are</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a copy of the file could not be kept</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; %2, and a copy of it could not be kept as &quot;%3&quot;:<byte value="xd"/>
%4<byte value="xd"/>
<byte value="xd"/>
The file has not been rewritten, so nothing in it is lost.%5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Your change is kept while %1 runs.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; %2, so %3 not in %4&apos;s lists and will not be in the rewritten file.<byte value="xd"/>
<byte value="xd"/>
%5 has been kept as &quot;%6&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file holds your change, but a power cut could still undo it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file still holds what it held before</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, and %1 tries again to save it at your next change.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>. Your change is kept while %1 runs, and %1 tries again to save it at your next change.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 could not save the file &quot;%2&quot;:<byte value="xd"/>
%3<byte value="xd"/>
<byte value="xd"/>
%4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot create &quot;%1&quot;: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Tables</name>
    <message>
        <source>The programme list is full: %1 can hold at most %2 programmes.<byte value="xd"/>
<byte value="xd"/>
Delete some old programmes before you add another: in the programme list, the Delete key on a year, a month or a day deletes all its programmes at once.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TextEncoding</name>
    <message>
        <source>a tab (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a control character (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a double quote (&quot;)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UserServices</name>
    <message>
        <source>%1 has shown %2 messages while reading &quot;%3&quot;, and there are more.<byte value="xd"/>
<byte value="xd"/>
Show the rest of them?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 did not show the rest of its messages while reading &quot;%2&quot;. Not shown:<byte value="xd"/>
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Programmes left out of the guide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Names shortened</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Questions, each answered with its default answer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other messages</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WantedList</name>
    <message>
        <source>Line %1 of %2 is left out (%3):<byte value="xd"/>
	%4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its closing double quote is missing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it holds no title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is longer than %1 characters, and a listing&apos;s title is read no further</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot read &quot;%1&quot;: it is %2 kB, more than a list of wanted titles can be (%3 kB)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot read &quot;%1&quot;: it grew past the %2 kB a list of wanted titles can be while it was read</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>XmltvImport</name>
    <message>
        <source>it cannot be read: write &quot;map&quot;, the listing&apos;s channel id and your channel, with double quotes around one that holds blanks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the listing has no channel &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (an id that holds blanks goes in double quotes)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is neither the ID nor the name of a channel in channels.txt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source><byte value="xd"/>
	Line %1: %2<byte value="xd"/>
		%3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>These map lines of wanted.txt map no channel:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The programme &quot;%1&quot; is %2 minutes long, but the clocks go back while it is on: on the clock it runs from %3 to %4, which the guide cannot show. It will be omitted from the guide.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wanted programmes on channels that are not in your channel list were left out:<byte value="xd"/>
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>	%1%2: %3 programme%4<byte value="xd"/>
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(no channel given)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source><byte value="xd"/>
Add such a channel to channels.txt, or map it to one of yours with a line &quot;map «listing channel» «channel ID»&quot; in wanted.txt.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>too early</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>too late</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>too short</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>without an end time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>with a time that cannot be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>with a date the programme file cannot hold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the programme list being full</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>programmes read: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>wanted: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>to be added: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>added: 0 (%1 not saved, as progs.txt could not be written)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>added: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>already there: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>dropped: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>names shortened: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>on unmapped channels: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(--verbose lists each programme dropped or shortened to fit the guide)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import of the listing &quot;%1&quot;%2:<byte value="xd"/>
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (a dry run: nothing was written)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source><byte value="xd"/>
<byte value="xd"/>
Nothing has been imported.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The title &quot;%1&quot; given with --title is left out (%2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No programme is wanted: write the titles you follow, one on each line, into &quot;%1&quot;, or give them with --title.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The channel file &quot;%1&quot; could not be read to its end (the message before this one says why), so the listing&apos;s channels cannot be matched to yours.<byte value="xd"/>
<byte value="xd"/>
Nothing has been imported.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The programme file &quot;%1&quot; could not be read to its end, so the import does not rewrite it: it would keep only the programmes before the fault. Mend the file (start %2 to see where it stops, or take back a copy such as &quot;%1.bak&quot;) and import again.<byte value="xd"/>
<byte value="xd"/>
Nothing has been imported.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The listing &quot;%1&quot; cannot be opened: %2<byte value="xd"/>
<byte value="xd"/>
Nothing has been imported.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The listing &quot;%1&quot; cannot be read at line %2, column %3: %4<byte value="xd"/>
<byte value="xd"/>
Nothing has been imported.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>XmltvListing</name>
    <message>
        <source>the file cannot be read: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the compressed listing cannot be unpacked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the compressed listing is cut short</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the compressed listing is damaged (data after the zeros that end it)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the compressed listing is damaged (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file ends before the listing does</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its encoding is not one that %1 reads (UTF-8, UTF-16, or a code page of one byte a character)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a tag, comment or declaration is longer than %1 bytes, more than a listing ever holds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it has an element or attribute name longer than %1 bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it uses more than %1 different names of elements and attributes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it names more than %1 different channels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it declares the entity &quot;%1&quot;, and XMLTV listings use none</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its elements are nested more than %1 deep</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>an element has more than %1 attributes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>this is not an XMLTV listing: its outer element is &lt;%1&gt;, not &lt;tv&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it holds more than %1 programmes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it holds more than %1 showings of wanted titles</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmAddChnl</name>
    <message>
        <source>Add new channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No channel name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel ID must be exactly four characters.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is already a channel with this name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This channel ID is not unique, it has already been defined for the channel &quot;%1&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This channel number is not unique, the channel &quot;%1&quot; already has this number.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A channel name cannot contain a double quote (&quot;), since the channel file has no way to write one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The channel name contains a character that the channel file cannot hold: a tab or other control character.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A channel ID cannot contain a double quote (&quot;), since the channel file has no way to write one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The channel ID contains a character that the channel file cannot hold: a tab or other control character.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The channel number must be a whole number from -32768 to 32767.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmPreview</name>
    <message>
        <source>&amp;Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Today</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tomorrow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmProgEdit</name>
    <message>
        <source>Programme name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Starts at</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, and ends at</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>on...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Programme is important</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shift+Enter or Ctrl+Enter stores the entries as a new programme</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmProgList</name>
    <message>
        <source>Programmes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create &amp;new</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Edit selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Delete selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
