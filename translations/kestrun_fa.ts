<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fa_IR">
<context>
    <name>BookReadAloud</name>
    <message>
        <source>Cannot read aloud: no speech engine with a voice was found (speech-dispatcher with espeak-ng)</source>
        <translation>خواندن با صدا ممکن نیست: هیچ موتور گفتاری با صدایی پیدا نشد (⁨speech-dispatcher⁩ با ⁨espeak-ng⁩)</translation>
    </message>
    <message>
        <source>Reading aloud</source>
        <translation>در حال خواندن با صدا</translation>
    </message>
    <message>
        <source>Reading aloud paused</source>
        <translation>خواندن با صدا مکث کرد</translation>
    </message>
    <message>
        <source>Reading aloud stopped</source>
        <translation>خواندن با صدا ایستاد</translation>
    </message>
</context>
<context>
    <name>CheckCommand</name>
    <message numerus="yes">
        <source>Checking %n files in %1
</source>
        <extracomment>%1: the disc&apos;s folder.</extracomment>
        <translation>
            <numerusform>بررسی %Ln پرونده در ⁨%1⁩
</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n files: %1 ok, %2 missing, %3 damaged
</source>
        <translation>
            <numerusform>%Ln پرونده: %L1 سالم، %L2 گم‌شده، %L3 آسیب‌دیده
</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Content</name>
    <message>
        <source>The name leads outside the content folder</source>
        <translation>این نام به بیرون از پوشه‌ی دیسک راه می‌برد</translation>
    </message>
</context>
<context>
    <name>DiscCheck</name>
    <message>
        <source>%1:%2.%3</source>
        <extracomment>A length: minutes, seconds and milliseconds.</extracomment>
        <translation>%L1:%L2٫%L3</translation>
    </message>
    <message>
        <source>no picture in it</source>
        <translation>⁧تصویری در آن نیست⁩</translation>
    </message>
    <message>
        <source>%1 x %2</source>
        <extracomment>A picture&apos;s width and height in pixels.</extracomment>
        <translation>%L1 × %L2</translation>
    </message>
    <message>
        <source>%1, shown incomplete: its data is cut short or corrupt (JPEG warning #%2)</source>
        <extracomment>%1: the picture&apos;s size; %2: the number of the JPEG library&apos;s warning.</extracomment>
        <translation>⁧%1، ناقص نمایش داده می‌شود: داده‌هایش بریده یا خراب است (هشدار JPEG شماره‌ی %L2)⁩</translation>
    </message>
    <message numerus="yes">
        <source>%n rows, then a NUL byte at byte %1 ends the list: whatever follows is lost</source>
        <translation>
            <numerusform>⁧%Ln سطر، سپس یک بایت NUL در بایت %L1 فهرست را پایان می‌دهد: هر چه پس از آن است از دست می‌رود⁩</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n rows</source>
        <translation>
            <numerusform>⁧%Ln سطر⁩</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>plain text, %n characters</source>
        <translation>
            <numerusform>⁧متن ساده، %Ln نویسه⁩</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>rich text, %n characters, shown incomplete: it is cut short</source>
        <translation>
            <numerusform>⁧متن قالب‌دار، %Ln نویسه، ناقص نمایش داده می‌شود: بریده شده است⁩</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>rich text, %n characters</source>
        <translation>
            <numerusform>⁧متن قالب‌دار، %Ln نویسه⁩</numerusform>
        </translation>
    </message>
    <message>
        <source>nothing to play in it (length 0)</source>
        <translation>⁧چیزی برای پخش در آن نیست (طول ۰)⁩</translation>
    </message>
</context>
<context>
    <name>Options</name>
    <message>
        <source>only one folder can be given (&quot;%1&quot; is a second)</source>
        <translation>تنها یک پوشه را می‌توان داد («⁨%1⁩» پوشه‌ی دوم است)</translation>
    </message>
    <message>
        <source>unknown option &quot;%1&quot;</source>
        <translation>گزینه‌ی ناشناخته‌ی «⁨%1⁩»</translation>
    </message>
    <message>
        <source>only --rtl, --ltr and --scale belong there</source>
        <translation>در آن‌جا تنها ⁨--rtl⁩، ⁨--ltr⁩ و ⁨--scale⁩ می‌آیند</translation>
    </message>
    <message>
        <source>Usage: kestrav [OPTION]... [FOLDER]
  or:  kestrav --check [FOLDER]
Show the Persian disc title: the menu, the lessons, the gallery, the books
and the about page, read from the disc&apos;s files.
</source>
        <translation>استفاده: ⁨kestrav [گزینه]... [پوشه]⁩
     یا: ⁨kestrav --check [پوشه]⁩
دیسک چندرسانه‌ای فارسی را نمایش می‌دهد: منو، درس‌ها، نگارخانه، کتاب‌ها
و صفحه‌ی «درباره»، که از پرونده‌های دیسک خوانده می‌شوند.
</translation>
    </message>
    <message>
        <source>Usage: kestrun [OPTION]... [FOLDER]
Start the Persian disc title: the intro window, whose run button starts
the viewer (kestrav) in the same folder with the same options.
</source>
        <translation>استفاده: ⁨kestrun [گزینه]... [پوشه]⁩
دیسک چندرسانه‌ای فارسی را آغاز می‌کند: پنجره‌ی آغازین، که دکمه‌ی اجرای آن
نمایشگر (⁨kestrav⁩) را در همان پوشه و با همان گزینه‌ها اجرا می‌کند.
</translation>
    </message>
    <message>
        <source>      --check        read every file of the disc as the programs do, report
                     each, and end: 0 when all are sound, 1 when any is
                     missing or damaged, 2 when the disc cannot be found;
                     its status words (ok, MISSING, DAMAGED) and exit codes
                     are the same in every language, and LC_ALL=C gives
                     the whole report in English
</source>
        <extracomment>The status words and exit codes stay as they are in every language.</extracomment>
        <translation>      --check        ⁧خواندن همه‌ی پرونده‌های دیسک به همان شیوه‌ی برنامه‌ها، گزارش هر یک، و پایان:⁩
                     ⁧۰ اگر همه سالم باشند، ۱ اگر یکی گم‌شده یا آسیب‌دیده باشد، ۲ اگر دیسک پیدا نشود؛⁩
                     ⁧واژه‌های وضعیت (⁨ok⁩، ⁨MISSING⁩، ⁨DAMAGED⁩) و کدهای خروج در همه‌ی زبان‌ها یکسان‌اند،⁩
                     ⁧و ⁨LC_ALL=C⁩ همه‌ی گزارش را به انگلیسی می‌دهد⁩
</translation>
    </message>
    <message>
        <source>--scale takes a whole number from 1 to %1, &quot;auto&quot; or &quot;fit&quot;, not &quot;%2&quot;</source>
        <translation>گزینه‌ی ⁨--scale⁩ یک عدد صحیح از ۱ تا %L1، «auto» یا «fit» می‌پذیرد، نه «⁨%2⁩»</translation>
    </message>
    <message>
        <source>--scale needs a value: a whole number, &quot;auto&quot; or &quot;fit&quot;</source>
        <translation>گزینه‌ی ⁨--scale⁩ مقداری می‌خواهد: یک عدد صحیح، «auto» یا «fit»</translation>
    </message>
    <message>
        <source>
The disc&apos;s files are read from FOLDER. Without it they are read from the
working directory; when that holds none of them, the disc is looked for on
mounted media (/media, /run/media/USER, /mnt) and used when exactly one is
found.

Options:
      --rtl          lay the windows out right to left, as on a Persian desktop
      --ltr          lay the windows out left to right
      --scale N      draw the windows N times larger (N from 1 to 8)
      --scale auto   the largest N at which the 800 x 600 page fits the screen
      --scale fit    the page as large as the work area allows, at a fraction
                     too (1.8 on 1920 x 1080), centred on black; the
                     launcher&apos;s window at the same scale, centred
</source>
        <translation>
پرونده‌های دیسک از [پوشه] خوانده می‌شوند. بی آن، از پوشه‌ی کاری خوانده می‌شوند؛
و اگر پوشه‌ی کاری هیچ‌یک از آن‌ها را نداشته باشد، دیسک در رسانه‌های سوارشده
(⁨/media⁩، ⁨/run/media/USER⁩، ⁨/mnt⁩) جست‌وجو می‌شود و اگر درست یکی پیدا شود، همان به کار می‌رود.

گزینه‌ها:
      --rtl          ⁧چیدن پنجره‌ها از راست به چپ، مانند میزکار فارسی⁩
      --ltr          ⁧چیدن پنجره‌ها از چپ به راست⁩
      --scale N      ⁧کشیدن پنجره‌ها N برابر بزرگ‌تر (N از ۱ تا ۸)⁩
      --scale auto   ⁧بزرگ‌ترین N که صفحه‌ی ۸۰۰ × ۶۰۰ با آن در صفحه‌نمایش جا شود⁩
      --scale fit    ⁧صفحه به بزرگ‌ترین اندازه‌ای که ناحیه‌ی کار جا می‌دهد، با کسری از برابر هم⁩
                     ⁧(۱٫۸ در ۱۹۲۰ × ۱۰۸۰)، در میانه و بر زمینه‌ی سیاه؛ پنجره‌ی آغازین⁩
                     ⁧به همان اندازه، در میانه⁩
</translation>
    </message>
    <message>
        <source>  -h, --help         show this help and end
      --version      show the version and end

Without --rtl or --ltr the desktop&apos;s language decides the reading order;
without --scale the desktop&apos;s own scaling applies. With --scale, F11 or
Alt+Enter switches the viewer between the work area and the whole screen.

Environment:
  KESTRUN_OPTIONS      options read before the command line&apos;s (--rtl, --ltr,
                       --scale); kestrun passes its own to the viewer there
  KESTRUN_DISC_SEARCH  the folders to look for the disc in, separated by
                       &quot;:&quot;, in place of /media, /run/media/USER and /mnt
  LANGUAGE, LC_ALL, LC_MESSAGES, LANG
                       the language of the programs&apos; own messages: Persian
                       under a Persian locale, else English
</source>
        <translation>  -h, --help         ⁧نمایش این راهنما و پایان⁩
      --version      ⁧نمایش نگارش و پایان⁩

بی ⁨--rtl⁩ یا ⁨--ltr⁩، زبان میزکار جهت خواندن را تعیین می‌کند؛
و بی ⁨--scale⁩، بزرگ‌نمایی خود میزکار به کار می‌رود. با ⁨--scale⁩، ⁨F11⁩ یا
⁨Alt+Enter⁩ نمایشگر را میان ناحیه‌ی کار و همه‌ی صفحه‌نمایش جابه‌جا می‌کند.

متغیرهای محیطی:
  KESTRUN_OPTIONS      ⁧گزینه‌هایی که پیش از گزینه‌های خط فرمان خوانده می‌شوند (⁨--rtl⁩، ⁨--ltr⁩، ⁨--scale⁩)؛⁩
                       ⁧⁨kestrun⁩ گزینه‌های خودش را از این راه به نمایشگر می‌دهد⁩
  KESTRUN_DISC_SEARCH  ⁧پوشه‌هایی که دیسک در آن‌ها جست‌وجو می‌شود، جداشده با «⁨:⁩»،⁩
                       ⁧به جای ⁨/media⁩، ⁨/run/media/USER⁩ و ⁨/mnt⁩⁩
  LANGUAGE, LC_ALL, LC_MESSAGES, LANG
                       ⁧زبان پیام‌های خود برنامه‌ها: فارسی با تنظیمات محلی فارسی، وگرنه انگلیسی⁩
</translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>%1</source>
        <comment>a folder in a list</comment>
        <extracomment>One folder of a list. A right-to-left language isolates it (U+2068 %1 U+2069), so that its slashes stay in place, and may begin it with U+200F, so that a line of it alone reads right to left.</extracomment>
        <translation>‏⁨%1⁩</translation>
    </message>
    <message>
        <source>The disc was not found: the folder %1 holds none of its files, and none of the mounted media (%2) holds the disc.

Put the disc in, or mount a copy of it, and start %3 again; or start it with the disc&apos;s folder, for example:
&quot;%4 /media/cdrom&quot;</source>
        <extracomment>%1: the working directory; %2: the folders searched; %3: the program&apos;s title; %4: its command.</extracomment>
        <translation>دیسک پیدا نشد: پوشه‌ی ⁨%1⁩ هیچ‌یک از پرونده‌های آن را ندارد، و در هیچ‌یک از رسانه‌های سوارشده (%2) هم دیسک نیست.

دیسک را در دستگاه بگذارید، یا رونوشتی از آن را سوار کنید، و ⁨%3⁩ را دوباره اجرا کنید؛ یا آن را با پوشه‌ی دیسک اجرا کنید، برای نمونه:
‏«⁨%4 /media/cdrom⁩»</translation>
    </message>
    <message>
        <source>, </source>
        <comment>between the folders of a list</comment>
        <translation>، </translation>
    </message>
    <message>
        <source>The disc was found in more than one place:
%1

Start %2 with the folder of the one to use, for example:
&quot;%3 %4&quot;</source>
        <extracomment>%1: the folders, one a line; %2: the program&apos;s title; %3: its command; %4: the first folder.</extracomment>
        <translation>دیسک در بیش از یک جا پیدا شد:
%1

⁨%2⁩ را با پوشه‌ی همان دیسکی که می‌خواهید اجرا کنید، برای نمونه:
‏«⁨%3 %4⁩»</translation>
    </message>
    <message>
        <source>Try &quot;%1 --help&quot; for more information.
</source>
        <translation>برای آگاهی بیشتر، «⁨%1 --help⁩» را اجرا کنید.
</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; is not a folder.</source>
        <translation>«⁨%1⁩» پوشه نیست.</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; does not exist.</source>
        <translation>پوشه‌ی «⁨%1⁩» وجود ندارد.</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; cannot be opened.</source>
        <translation>پوشه‌ی «⁨%1⁩» باز نمی‌شود.</translation>
    </message>
</context>
</TS>
