<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Faults</name>
    <message>
        <source>Translated</source>
        <translation>Übersetzt</translation>
    </message>
    <message>
        <source>Two lines<byte value="xd"/>
of %1</source>
        <translation>Zwei Zeilen<byte value="xd"/>
von %1</translation>
    </message>
    <message>
        <source>Placeholders %2 before %1</source>
        <translation>%1 nach %2, und %1 noch einmal</translation>
    </message>
    <message>
        <source>Kept in English</source>
        <translatorcomment>untranslated: a name</translatorcomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Removed from the code</source>
        <translation type="vanished">Aus dem Code entfernt</translation>
    </message>
    <message>
        <source>Not yet translated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Emptied</source>
        <translation></translation>
    </message>
    <message>
        <source>Marked %1</source>
        <translatorcomment>untranslated: but it is</translatorcomment>
        <translation>Markiert %1</translation>
    </message>
    <message>
        <source>Line %1 of %2</source>
        <translation>Zeile %1 von %1</translation>
    </message>
    <message numerus="yes">
        <source>%n lines</source>
        <translation>
            <numerusform>%n Zeile</numerusform>
            <numerusform>%1 Zeilen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n programmes</source>
        <translation>
            <numerusform>%n Sendung</numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
</TS>
