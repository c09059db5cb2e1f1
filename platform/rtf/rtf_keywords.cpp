#include "rtf_keywords.h"

#include <unordered_map>

namespace Rtf {

namespace {

using Table = std::unordered_map<std::string_view, Keyword>;

Table makeTable()
{
    Table t;
    // Groups that hold no body text. Rich Edit shows neither headers,
    // footers, footnotes nor annotations; pictures are not shown either.
    for (const char* w : {
             "aftncn", "aftnsep", "aftnsepc", "annotation", "atnauthor", "atndate", "atnicn", "atnid",
             "atnparent", "atnref", "atntime", "atrfend", "atrfstart", "author", "background", "bkmkend",
             "bkmkstart", "buptim", "category", "colorschememapping", "comment", "company", "creatim",
             "datafield", "datastore", "defchp", "defpap", "do", "doccomm", "docvar", "dptxbxtext", "falt",
             "fchars", "ffdeftext", "ffentrymcr", "ffexitmcr", "ffformat", "ffhelptext", "ffl", "ffname",
             "ffstattext", "file", "filetbl", "fldtype", "fname", "fontemb", "fontfile", "footer",
             "footerf", "footerl", "footerr", "footnote", "formfield", "ftncn", "ftnsep", "ftnsepc",
             "generator", "gridtbl", "header", "headerf", "headerl", "headerr", "hlinkbase", "info",
             "keycode", "keywords", "latentstyles", "lchars", "levelnumbers", "leveltext", "lfolevel",
             "listoverridetable", "listpicture", "listtable", "listtext", "lsdlockedexcept", "manager",
             "mmathPr", "nonshppict", "objalias", "objclass", "objdata", "objname", "objsect", "objtime",
             "oldcprops", "oldpprops", "oldsprops", "oldtprops", "operator", "panose", "password",
             "passwordhash", "pgdsctbl", "pict", "pntext", "pntxta", "pntxtb", "printim", "private",
             "propname", "protusertbl", "pxe", "revtbl", "revtim", "rsidtbl", "rxe", "shpinst", "shppict",
             "sn", "sp", "stylesheet", "subject", "sv", "tc", "template", "themedata", "title", "txe",
             "userprops", "wgrffmtfilter", "windowcaption", "writereservation", "writereservhash", "xe",
             "xform", "xmlattrname", "xmlattrvalue", "xmlclose", "xmlname", "xmlnstbl", "xmlopen" })
        t.emplace(w, Keyword{Kw::SkipDest, 0});

    const std::pair<const char*, Keyword> words[] = {
        {"fonttbl", {Kw::FontTable, 0}},
        {"colortbl", {Kw::ColorTable, 0}},
        {"pn", {Kw::Pn, 0}},
        {"ud", {Kw::Ud, 0}},
        {"field", {Kw::Field, 0}},
        {"fldinst", {Kw::FieldInstruction, 0}},
        {"ansi", {Kw::Ansi, 1252}},
        {"mac", {Kw::Ansi, 10000}},
        {"pc", {Kw::Ansi, 437}},
        {"pca", {Kw::Ansi, 850}},
        {"ansicpg", {Kw::AnsiCpg, 0}},
        {"deff", {Kw::Deff, 0}},
        {"fcharset", {Kw::FontCharset, 0}},
        {"cpg", {Kw::FontCodePage, 0}},
        {"red", {Kw::Red, 0}},
        {"green", {Kw::Green, 0}},
        {"blue", {Kw::Blue, 0}},
        {"plain", {Kw::Plain, 0}},
        {"f", {Kw::Font, 0}},
        {"fs", {Kw::FontSize, 0}},
        {"b", {Kw::Bold, 0}},
        {"i", {Kw::Italic, 0}},
        {"ul", {Kw::Underline, 0}},
        {"uld", {Kw::Underline, 0}},
        {"uldash", {Kw::Underline, 0}},
        {"uldb", {Kw::Underline, 0}},
        {"ulth", {Kw::Underline, 0}},
        {"ulw", {Kw::Underline, 0}},
        {"ulwave", {Kw::Underline, 0}},
        {"ulnone", {Kw::UnderlineNone, 0}},
        {"strike", {Kw::Strike, 0}},
        {"striked", {Kw::Strike, 0}},
        {"cf", {Kw::ForeColor, 0}},
        {"cb", {Kw::BackColor, 0}},
        {"highlight", {Kw::BackColor, 0}},
        {"chcbpat", {Kw::BackColor, 0}},
        {"rtlch", {Kw::RtlChars, 0}},
        {"ltrch", {Kw::LtrChars, 0}},
        {"super", {Kw::Super, 0}},
        {"sub", {Kw::Sub, 0}},
        {"nosupersub", {Kw::NoSuperSub, 0}},
        {"v", {Kw::Hidden, 0}},
        {"af", {Kw::AssocFont, 0}},
        {"afs", {Kw::AssocFontSize, 0}},
        {"ab", {Kw::AssocBold, 0}},
        {"ai", {Kw::AssocItalic, 0}},
        {"pard", {Kw::Pard, 0}},
        {"ql", {Kw::Align, 0}},
        {"qr", {Kw::Align, 1}},
        {"qc", {Kw::Align, 2}},
        {"qj", {Kw::Align, 3}},
        {"qd", {Kw::Align, 3}},
        {"li", {Kw::LeftIndent, 0}},
        {"ri", {Kw::RightIndent, 0}},
        {"fi", {Kw::FirstIndent, 0}},
        {"sb", {Kw::SpaceBefore, 0}},
        {"sa", {Kw::SpaceAfter, 0}},
        {"rtlpar", {Kw::RtlPar, 0}},
        {"ltrpar", {Kw::LtrPar, 0}},
        {"tx", {Kw::TabStop, 0}},
        {"pnlvlblt", {Kw::PnBullet, 0}},
        {"pnlvlbody", {Kw::PnNumber, 0}},
        {"par", {Kw::Par, 0}},
        {"page", {Kw::Par, 0}},
        {"sect", {Kw::Par, 0}},
        {"line", {Kw::Line, 0}},
        {"tab", {Kw::Tab, 0}},
        {"cell", {Kw::Cell, 0}},
        {"nestcell", {Kw::Cell, 0}},
        {"row", {Kw::Row, 0}},
        {"nestrow", {Kw::Row, 0}},
        {"emdash", {Kw::Char, 0x2014}},
        {"endash", {Kw::Char, 0x2013}},
        {"emspace", {Kw::Char, 0x2003}},
        {"enspace", {Kw::Char, 0x2002}},
        {"qmspace", {Kw::Char, 0x2005}},
        {"bullet", {Kw::Char, 0x2022}},
        {"lquote", {Kw::Char, 0x2018}},
        {"rquote", {Kw::Char, 0x2019}},
        {"ldblquote", {Kw::Char, 0x201C}},
        {"rdblquote", {Kw::Char, 0x201D}},
        {"zwj", {Kw::Char, 0x200D}},
        {"zwnj", {Kw::Char, 0x200C}},
        {"zwbo", {Kw::Char, 0x200B}},
        {"rtlmark", {Kw::Char, 0x200F}},
        {"ltrmark", {Kw::Char, 0x200E}},
        {"u", {Kw::Unicode, 0}},
        {"uc", {Kw::UnicodeSkip, 0}},
        {"bin", {Kw::Bin, 0}},
    };
    for (const auto& [w, k] : words)
        t.emplace(w, k);
    return t;
}

}

const Keyword* findKeyword(std::string_view word)
{
    static const Table table = makeTable();
    const auto it = table.find(word);
    return it == table.end() ? nullptr : &it->second;
}

}
