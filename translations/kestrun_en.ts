<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>CheckCommand</name>
    <message numerus="yes">
        <source>Checking %n files in %1
</source>
        <extracomment>%1: the disc&apos;s folder.</extracomment>
        <translation>
            <numerusform>Checking %n file in %1
</numerusform>
            <numerusform>Checking %n files in %1
</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n files: %1 ok, %2 missing, %3 damaged
</source>
        <translation>
            <numerusform>%n file: %1 ok, %2 missing, %3 damaged
</numerusform>
            <numerusform>%n files: %1 ok, %2 missing, %3 damaged
</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DiscCheck</name>
    <message numerus="yes">
        <source>%n rows, then a NUL byte at byte %1 ends the list: whatever follows is lost</source>
        <translation>
            <numerusform>%n row, then a NUL byte at byte %1 ends the list: whatever follows is lost</numerusform>
            <numerusform>%n rows, then a NUL byte at byte %1 ends the list: whatever follows is lost</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n rows</source>
        <translation>
            <numerusform>%n row</numerusform>
            <numerusform>%n rows</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>plain text, %n characters</source>
        <translation>
            <numerusform>plain text, %n character</numerusform>
            <numerusform>plain text, %n characters</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>rich text, %n characters, shown incomplete: it is cut short</source>
        <translation>
            <numerusform>rich text, %n character, shown incomplete: it is cut short</numerusform>
            <numerusform>rich text, %n characters, shown incomplete: it is cut short</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>rich text, %n characters</source>
        <translation>
            <numerusform>rich text, %n character</numerusform>
            <numerusform>rich text, %n characters</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DiscImage</name>
    <message numerus="yes">
        <source>  and %n more</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The image &quot;%1&quot; is cut short: %n files lie past its end:
%2</source>
        <extracomment>%1: the image; then the files, one a line.</extracomment>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
</TS>
