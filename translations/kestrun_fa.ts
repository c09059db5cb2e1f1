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
    <message>
        <source>it lies past the end of the image, which is cut short</source>
        <translation>پس از پایان تصویر دیسک است، که بریده است</translation>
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
    <name>DiscImage</name>
    <message>
        <source>it names no file or track</source>
        <translation>هیچ پرونده یا شیاری را نام نمی‌برد</translation>
    </message>
    <message>
        <source>its first track is not a data track (%1)</source>
        <extracomment>%1: the track&apos;s mode as the cue sheet names it (&quot;AUDIO&quot;).</extracomment>
        <translation>نخستین شیار آن شیار داده نیست (⁨%1⁩)</translation>
    </message>
    <message>
        <source>the file it names, %1, is not beside it</source>
        <extracomment>%1: the file the cue sheet names.</extracomment>
        <translation>پرونده‌ای که نام می‌برد، ⁨%1⁩، کنار آن نیست</translation>
    </message>
    <message>
        <source>  %1</source>
        <comment>a file in a list</comment>
        <extracomment>One file of a list, one a line.</extracomment>
        <translation>  ‏⁨%1⁩</translation>
    </message>
    <message numerus="yes">
        <source>  and %n more</source>
        <translation>
            <numerusform>  و %Ln پرونده‌ی دیگر</numerusform>
        </translation>
    </message>
    <message>
        <source>The image &quot;%1&quot; cannot be read: %2</source>
        <translation>تصویر دیسک «⁨%1⁩» خوانده نمی‌شود: %2</translation>
    </message>
    <message>
        <source>The cue sheet &quot;%1&quot; cannot be used: %2.</source>
        <extracomment>%1: the cue sheet; %2: what is wrong with it.</extracomment>
        <translation>برگه‌ی ⁨cue⁩ «⁨%1⁩» به کار نمی‌آید: %2.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is not a disc image: it holds no ISO 9660 volume, as an .iso image or a .bin image with its .cue sheet does.</source>
        <extracomment>%1: the file named.</extracomment>
        <translation>پرونده‌ی «⁨%1⁩» تصویر دیسک نیست: جلدی از ⁨ISO 9660⁩ در آن نیست، چنان‌که در تصویر ⁨.iso⁩ یا تصویر ⁨.bin⁩ با برگه‌ی ⁨.cue⁩ آن هست.</translation>
    </message>
    <message>
        <source>The image &quot;%1&quot; is cut short: its folders end past the end of the file.</source>
        <translation>تصویر دیسک «⁨%1⁩» بریده است: پوشه‌هایش پس از پایان پرونده می‌آیند.</translation>
    </message>
    <message>
        <source>The image &quot;%1&quot; is damaged: %2</source>
        <extracomment>%1: the image; %2: the error the image&apos;s reader gave.</extracomment>
        <translation>تصویر دیسک «⁨%1⁩» آسیب دیده است: %2</translation>
    </message>
    <message>
        <source>The image &quot;%1&quot; is not an image of this disc: it does not hold the folders dorvtarh, dorvmatn and dorv with their list files.</source>
        <translation>تصویر «⁨%1⁩» تصویر این دیسک نیست: پوشه‌های ⁨dorvtarh⁩، ⁨dorvmatn⁩ و ⁨dorv⁩ را با پرونده‌های فهرستشان ندارد.</translation>
    </message>
    <message numerus="yes">
        <source>The image &quot;%1&quot; is cut short: %n files lie past its end:
%2</source>
        <extracomment>%1: the image; then the files, one a line.</extracomment>
        <translation>
            <numerusform>تصویر دیسک «⁨%1⁩» بریده است: %Ln پرونده پس از پایان آن است:
%2</numerusform>
        </translation>
    </message>
    <message>
        <source>The image &quot;%1&quot; cannot be unpacked into %2: the disk is full.</source>
        <translation>تصویر دیسک «⁨%1⁩» در ⁨%2⁩ باز نمی‌شود: دیسک پر است.</translation>
    </message>
    <message>
        <source>The image &quot;%1&quot; cannot be unpacked into %2: %3</source>
        <translation>تصویر دیسک «⁨%1⁩» در ⁨%2⁩ باز نمی‌شود: %3</translation>
    </message>
</context>
<context>
    <name>ExtractionWindow</name>
    <message>
        <source>Unpacking the disc image %1</source>
        <extracomment>%1: the image&apos;s file name.</extracomment>
        <translation>بازکردن تصویر دیسک ⁨%1⁩</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>انصراف</translation>
    </message>
    <message>
        <source>%L1 of %L2 MB</source>
        <extracomment>Bytes unpacked of all, in megabytes; then the time left.</extracomment>
        <translation>%L1 از %L2 مگابایت</translation>
    </message>
    <message>
        <source>, </source>
        <comment>between the bytes and the time left</comment>
        <translation>، </translation>
    </message>
    <message>
        <source>about %L1 min %L2 s left</source>
        <extracomment>The time an unpacking has left, in minutes and seconds.</extracomment>
        <translation>نزدیک %L1 دقیقه و %L2 ثانیه مانده</translation>
    </message>
    <message>
        <source>about %L1 s left</source>
        <extracomment>The time an unpacking has left, in seconds.</extracomment>
        <translation>نزدیک %L1 ثانیه مانده</translation>
    </message>
</context>
<context>
    <name>FindBar</name>
    <message>
        <source>Find in the book</source>
        <translation>جستجو در کتاب</translation>
    </message>
    <message>
        <source>Previous hit</source>
        <translation>مورد قبلی</translation>
    </message>
    <message>
        <source>Next hit</source>
        <translation>مورد بعدی</translation>
    </message>
    <message>
        <source>Not found</source>
        <translation>پیدا نشد</translation>
    </message>
    <message>
        <source>%L1 of %L2</source>
        <translation>%L1 از %L2</translation>
    </message>
</context>
<context>
    <name>InsertDiscWindow</name>
    <message>
        <source>Insert the disc</source>
        <translation>دیسک را در دستگاه بگذارید</translation>
    </message>
    <message>
        <source>The viewer starts as soon as the disc is mounted.
Or open a copy of it: its folder or an image of it.</source>
        <translation>نمایشگر همین که دیسک سوار شود آغاز می‌شود.
یا رونوشتی از آن را باز کنید: پوشه‌اش یا تصویری از آن.</translation>
    </message>
    <message>
        <source>Open an image or folder…</source>
        <translation>باز کردن تصویر یا پوشه…</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>بستن</translation>
    </message>
    <message>
        <source>Open an image or folder</source>
        <translation>باز کردن تصویر یا پوشه</translation>
    </message>
    <message>
        <source>Disc images (*.iso *.bin *.cue)</source>
        <translation>تصویرهای دیسک (*.iso *.bin *.cue)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>همه‌ی پرونده‌ها (*)</translation>
    </message>
</context>
<context>
    <name>KeptPlaces</name>
    <message>
        <source>the kept places in &quot;%1&quot; are damaged (%2): they are not used, and the next save replaces them</source>
        <extracomment>%1: the file; %2: what is wrong with it, as the system says it.</extracomment>
        <translation>جاهای نگه‌داشته در «⁨%1⁩» آسیب دیده‌اند (⁨%2⁩): به کار نمی‌روند و ذخیره‌ی بعدی جای آن‌ها را می‌گیرد</translation>
    </message>
    <message>
        <source>&quot;%1&quot; does not hold the viewer&apos;s kept places (%2): it is not used, and the next save replaces it</source>
        <extracomment>%1: the file; %2: its format, as the file names it.</extracomment>
        <translation>«⁨%1⁩» جاهای نگه‌داشته‌ی نمایشگر را ندارد (⁨%2⁩): به کار نمی‌رود و ذخیره‌ی بعدی جای آن را می‌گیرد</translation>
    </message>
    <message>
        <source>the places cannot be kept in &quot;%1&quot;: %2</source>
        <extracomment>%1: the file; %2: the system&apos;s reason.</extracomment>
        <translation>جاها را نمی‌توان در «⁨%1⁩» نگه داشت: %2</translation>
    </message>
</context>
<context>
    <name>KeyHelpPanel</name>
    <message>
        <source>Keys</source>
        <translation>کلیدها</translation>
    </message>
    <message>
        <source>F1 or Escape closes this list</source>
        <translation>⁨F1⁩ یا ⁨Escape⁩ این فهرست را می‌بندد</translation>
    </message>
</context>
<context>
    <name>KeyList</name>
    <message>
        <source>All pages</source>
        <translation>همه‌ی صفحه‌ها</translation>
    </message>
    <message>
        <source>show this list of keys; F1 or Escape closes it</source>
        <translation>نمایش همین فهرست کلیدها؛ ⁨F1⁩ یا ⁨Escape⁩ آن را می‌بندد</translation>
    </message>
    <message>
        <source>the next or the previous control</source>
        <translation>کنترل بعدی یا قبلی</translation>
    </message>
    <message>
        <source>press the button or the item with the focus; in a list, choose the row</source>
        <translation>فشردن دکمه یا گزینه‌ای که فوکوس روی آن است؛ در فهرست، برگزیدن ردیف</translation>
    </message>
    <message>
        <source>back to the menu</source>
        <translation>بازگشت به منو</translation>
    </message>
    <message>
        <source>full screen on or off (with --scale)</source>
        <translation>تمام‌صفحه یا پنجره (با ⁨--scale⁩)</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>منو</translation>
    </message>
    <message>
        <source>the next or the previous item</source>
        <translation>گزینه‌ی بعدی یا قبلی</translation>
    </message>
    <message>
        <source>Lists and texts</source>
        <translation>فهرست‌ها و متن‌ها</translation>
    </message>
    <message>
        <source>move through the list or the text</source>
        <translation>جابه‌جایی در فهرست یا متن</translation>
    </message>
    <message>
        <source>Track bars</source>
        <translation>نوارهای پیمایش</translation>
    </message>
    <message>
        <source>move the thumb; in seek mode, play from there</source>
        <translation>جابه‌جا کردن دستگیره؛ در حالت جست‌وجو، پخش از همان‌جا</translation>
    </message>
    <message>
        <source>Lessons and clips</source>
        <translation>نوارها و فیلم‌ها</translation>
    </message>
    <message>
        <source>play a step faster or slower</source>
        <translation>پخش یک گام تندتر یا کندتر</translation>
    </message>
    <message>
        <source>play at the normal speed</source>
        <translation>پخش با سرعت عادی</translation>
    </message>
    <message>
        <source>5 seconds back or on (with Shift, 30 seconds)</source>
        <translation>۵ ثانیه به عقب یا جلو (با ⁨Shift⁩، ۳۰ ثانیه)</translation>
    </message>
    <message>
        <source>repeat a passage: its start, its end, then off</source>
        <translation>تکرار یک تکه: آغاز آن، پایان آن، سپس خاموش</translation>
    </message>
    <message>
        <source>the media keys</source>
        <translation>کلیدهای رسانه</translation>
    </message>
    <message>
        <source>Books</source>
        <translation>کتاب‌ها</translation>
    </message>
    <message>
        <source>find in the book; Escape closes the find bar</source>
        <translation>جست‌وجو در کتاب؛ ⁨Escape⁩ نوار جست‌وجو را می‌بندد</translation>
    </message>
    <message>
        <source>the next place found</source>
        <translation>جای پیداشده‌ی بعدی</translation>
    </message>
    <message>
        <source>the previous place found</source>
        <translation>جای پیداشده‌ی قبلی</translation>
    </message>
    <message>
        <source>larger or smaller text (also Ctrl with the mouse wheel)</source>
        <translation>متن بزرگ‌تر یا کوچک‌تر (با ⁨Ctrl⁩ و چرخ ماوس هم)</translation>
    </message>
    <message>
        <source>the text at its own size</source>
        <translation>متن به اندازه‌ی خودش</translation>
    </message>
    <message>
        <source>read the text aloud; again to pause or go on</source>
        <translation>خواندن متن با صدای بلند؛ دوباره برای مکث یا ادامه</translation>
    </message>
</context>
<context>
    <name>LessonRemote</name>
    <message>
        <source>Kestrav</source>
        <comment>the viewer&apos;s name, as the desktop&apos;s player controls show it</comment>
        <translation>کستراو</translation>
    </message>
    <message>
        <source>Kestrun</source>
        <comment>the disc&apos;s title, as the desktop&apos;s player controls show it</comment>
        <translation>کسترون</translation>
    </message>
    <message>
        <source>Video clip %1</source>
        <translation>فیلم %1</translation>
    </message>
    <message>
        <source>Sound clip %1</source>
        <translation>صدای %1</translation>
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
        <source>only --rtl, --ltr, --scale and --resume belong there</source>
        <translation>در آن‌جا تنها ⁨--rtl⁩، ⁨--ltr⁩، ⁨--scale⁩ و ⁨--resume⁩ می‌آیند</translation>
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
      --resume       keep the place in the lessons and the books: the lesson
                     played last and where it stopped, the book read last
                     and the line at the top of each book, kept in
                     $XDG_STATE_HOME/kestrun (~/.local/state/kestrun)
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
      --resume       ⁧نگه‌داشتن جای شنونده و خواننده در درس‌ها و کتاب‌ها: درسی که آخر پخش شد⁩
                     ⁧و جایی که ایستاد، کتابی که آخر خوانده شد و سطر بالای هر کتاب،⁩
                     ⁧نگه‌داشته در ⁨$XDG_STATE_HOME/kestrun⁩ (⁨~/.local/state/kestrun⁩)⁩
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
                       --scale, --resume); kestrun passes its own to the
                       viewer there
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
  KESTRUN_OPTIONS      ⁧گزینه‌هایی که پیش از گزینه‌های خط فرمان خوانده می‌شوند (⁨--rtl⁩، ⁨--ltr⁩، ⁨--scale⁩، ⁨--resume⁩)؛⁩
                       ⁧⁨kestrun⁩ گزینه‌های خودش را از این راه به نمایشگر می‌دهد⁩
  KESTRUN_DISC_SEARCH  ⁧پوشه‌هایی که دیسک در آن‌ها جست‌وجو می‌شود، جداشده با «⁨:⁩»،⁩
                       ⁧به جای ⁨/media⁩، ⁨/run/media/USER⁩ و ⁨/mnt⁩⁩
  LANGUAGE, LC_ALL, LC_MESSAGES, LANG
                       ⁧زبان پیام‌های خود برنامه‌ها: فارسی با تنظیمات محلی فارسی، وگرنه انگلیسی⁩
</translation>
    </message>
    <message>
        <source>
FOLDER may also name a disc image: an ISO 9660 image (.iso), or a raw image
(.bin) with its cue sheet (.cue). Its files are unpacked once into
$XDG_CACHE_HOME/kestrun/discs (~/.cache/kestrun/discs when it is unset),
which keeps the last three images, and the programs run there.
</source>
        <translation>
[پوشه] می‌تواند تصویر دیسک را نیز نام ببرد: تصویر ⁨ISO 9660⁩ (⁨.iso⁩)، یا تصویر خام
(⁨.bin⁩) با برگه‌ی ⁨cue⁩ آن (⁨.cue⁩). پرونده‌های آن یک بار در
⁨$XDG_CACHE_HOME/kestrun/discs⁩ باز می‌شوند (اگر تعیین نشده باشد، ⁨~/.cache/kestrun/discs⁩)،
که سه تصویر آخر را نگه می‌دارد، و برنامه‌ها در آن‌جا اجرا می‌شوند.
</translation>
    </message>
    <message>
        <source>      --wait         when no disc is found, wait for one: a window asks for
                     the disc, offers to open a folder, and the viewer
                     starts as soon as exactly one disc is mounted
</source>
        <translation>      --wait         ⁧اگر دیسکی پیدا نشود، چشم به راه آن می‌ماند: پنجره‌ای دیسک را می‌خواهد⁩
                     ⁧و باز کردن پوشه‌ای را پیشنهاد می‌کند، و نمایشگر همین که درست یک دیسک سوار شود آغاز می‌شود⁩
</translation>
    </message>
    <message>
        <source>
Keys for listening, on the lesson page and for the gallery&apos;s clips:
  Ctrl+Up, Ctrl+Down   a step faster, slower (0.5 to 2 times, pitch kept)
  Ctrl+Backspace       the speed as recorded
  Ctrl+Left, Ctrl+Right
                       5 seconds back, on (with Shift: 30 seconds)
  F4                   repeat a passage: its start, its end, then off
</source>
        <translation>
کلیدهای شنیدن، در صفحه‌ی نوارها و برای صوت‌ها و فیلم‌های نگارخانه:
  Ctrl+Up, Ctrl+Down   ⁧یک پله تندتر، کندتر (از ۰٫۵ تا ۲ برابر، با همان زیر و بمی صدا)⁩
  Ctrl+Backspace       ⁧سرعت همان‌گونه که ضبط شده⁩
  Ctrl+Left, Ctrl+Right
                       ⁧۵ ثانیه به عقب، به جلو (با ⁨Shift⁩: ۳۰ ثانیه)⁩
  ⁨F4⁩                   ⁧تکرار یک تکه: آغاز آن، پایان آن، سپس خاموش⁩
</translation>
    </message>
</context>
<context>
    <name>PageAccess</name>
    <message>
        <source>Menu</source>
        <comment>the title of the main page</comment>
        <translation>اصلی</translation>
    </message>
    <message>
        <source>Lessons</source>
        <comment>the title of the lessons page</comment>
        <translation>نوار</translation>
    </message>
    <message>
        <source>Gallery</source>
        <comment>the title of the pictures, sounds and films page</comment>
        <translation>نگار</translation>
    </message>
    <message>
        <source>Books</source>
        <comment>the title of the books page</comment>
        <translation>کتاب</translation>
    </message>
    <message>
        <source>About</source>
        <comment>the title of the about page</comment>
        <translation>درباره</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <comment>the time a lesson stands at, of its length</comment>
        <translation>%1 از %2</translation>
    </message>
    <message>
        <source>%1, speed %2</source>
        <comment>a lesson&apos;s time, then its speed</comment>
        <translation>%1، سرعت %2</translation>
    </message>
    <message>
        <source>Lesson list</source>
        <translation>نوارها</translation>
    </message>
    <message>
        <source>Playback position</source>
        <translation>موقعیت پخش</translation>
    </message>
    <message>
        <source>Playback progress</source>
        <translation>پیشرفت پخش</translation>
    </message>
    <message>
        <source>Track bar mode</source>
        <translation>حالت نوار</translation>
    </message>
    <message>
        <source>Picture number</source>
        <translation>شماره تصویر</translation>
    </message>
    <message>
        <source>Sound or film number</source>
        <translation>شماره صوت یا فیلم</translation>
    </message>
    <message>
        <source>Pictures</source>
        <translation>تصویرها</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>صوت</translation>
    </message>
    <message>
        <source>Film</source>
        <translation>فیلم</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>بعدی</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>قبلی</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>مکث</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>توقف</translation>
    </message>
    <message>
        <source>Book list</source>
        <translation>کتاب‌ها</translation>
    </message>
    <message>
        <source>Book text</source>
        <translation>متن کتاب</translation>
    </message>
    <message>
        <source>About text</source>
        <translation>متن درباره</translation>
    </message>
    <message>
        <source>First text</source>
        <translation>متن اول</translation>
    </message>
    <message>
        <source>Second text</source>
        <translation>متن دوم</translation>
    </message>
    <message>
        <source>Third text</source>
        <translation>متن سوم</translation>
    </message>
</context>
<context>
    <name>PlaybackKeys</name>
    <message>
        <source>×%L1</source>
        <translation>×%L1</translation>
    </message>
    <message>
        <source>speed %1</source>
        <translation>سرعت %1</translation>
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
<context>
    <name>Viewer</name>
    <message>
        <source>The file &quot;%1&quot; could not be read while playing: %2</source>
        <extracomment>%1: the file&apos;s path; %2: the media device&apos;s own description of the failure.</extracomment>
        <translation>پرونده‌ی «⁨%1⁩» هنگام پخش خوانده نشد: %2</translation>
    </message>
</context>
</TS>
