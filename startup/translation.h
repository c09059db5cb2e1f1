#pragma once

class QLocale;

// The programs' own texts (the command line's, the disc finder's, the disc
// check's) in the user's language. The disc's texts and the platform's are
// not among them: they read as the disc has them under every language.
namespace Startup {

// Installs the compiled-in translation (":/i18n/kestrun_<language>.qm") for
// the user's languages in the application object, which must exist. English,
// the texts' own language, needs none; nor does a user whose messages locale
// is C or POSIX, whatever LANGUAGE lists (as gettext has it), so that
// "LC_ALL=C" gives English output to scripts. Returns whether a
// translation was installed. English's singular forms ("1 file") are
// installed in every case.
bool installTranslation();
bool installTranslation(const QLocale& locale);

}
