// Unit tests of the rules of text in kodovani.cpp: byte order marks, UTF-8 sequences,
// UTF-16 units, the file names that Windows reads as something else, control
// characters in names, the plausibility of UTF-8 in redirected answers and the
// decoder of redirected answers. They run natively and, for the Windows build, under
// wine.
//
// The code page bytes of the Czech words come from iconv, for example
//   printf 'Úžice' | iconv -f utf-8 -t cp1250 | od -An -tx1
#include "../kodovani.h"

#include <algorithm>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace {

using kodovani::Dekoder;
using kodovani::Ulozeni;

// Counts the checks and names each that fails.
class Vysledky {
  public:
    void over(bool splneno, std::string_view co)
    {
        if (splneno) {
            ++dobre;
        } else {
            ++spatne;
            std::cout << "FAILED: " << co << '\n';
        }
    }

    int skonci() const
    {
        std::cout << dobre << " passed, " << spatne << " failed\n";
        return spatne == 0 ? 0 : 1;
    }

  private:
    int dobre = 0;
    int spatne = 0;
};

// Shows bytes as hex pairs, for the names of failed checks.
std::string hex(std::string_view bajty)
{
    static constexpr std::string_view cislice = "0123456789abcdef";
    std::string vysledek;
    for (const char bajt : bajty) {
        const auto hodnota = static_cast<unsigned char>(bajt);
        vysledek += cislice[hodnota >> 4];
        vysledek += cislice[hodnota & 15];
        vysledek += ' ';
    }
    return vysledek;
}

void testZnacky(Vysledky& v)
{
    struct Pripad {
        std::string_view bajty;
        std::size_t delka;
        Ulozeni ulozeni;
        bool muzeRust;
    };
    // clang-format off
    static constexpr Pripad pripady[] = {
        {"\xEF\xBB\xBF" "30", 3, Ulozeni::utf8, false},
        {"\xFF\xFE" "3", 2, Ulozeni::utf16le, false},
        {"\xFE\xFF", 2, Ulozeni::utf16be, false},
        {"\xEF\xBB", 0, Ulozeni::bajty, true},
        {"\xFF", 0, Ulozeni::bajty, true},
        {"", 0, Ulozeni::bajty, true},
        {"\xEF\xBB" "30", 0, Ulozeni::bajty, false},
        {"\xFE" "3", 0, Ulozeni::bajty, false},
        {"30", 0, Ulozeni::bajty, false},
    };
    // clang-format on
    for (const auto& p : pripady) {
        const auto znacka = kodovani::ctiZnacku(p.bajty);
        v.over(znacka.ulozeni == p.ulozeni && znacka.delka == p.delka, "mark of " + hex(p.bajty));
        v.over(kodovani::muzeBytZnacka(p.bajty) == p.muzeRust, "part of a mark: " + hex(p.bajty));
    }
}

void testUtf16BezZnacky(Vysledky& v)
{
    struct Pripad {
        std::string_view bajty;
        Ulozeni ulozeni;
    };
    // clang-format off
    static constexpr Pripad pripady[] = {
        {{"3\0" "0\0", 4}, Ulozeni::utf16le},
        {{"\0" "3\0" "0", 4}, Ulozeni::utf16be},
        {{"\x7F\0", 2}, Ulozeni::utf16le},
        {{"\x01\0", 2}, Ulozeni::utf16le},
        {"30", Ulozeni::bajty},
        {{"\0\0", 2}, Ulozeni::bajty},
        {{"\x80\0", 2}, Ulozeni::bajty},
        {{"\0\x80", 2}, Ulozeni::bajty},
        {{"3", 1}, Ulozeni::bajty},
    };
    // clang-format on
    for (const auto& p : pripady) {
        v.over(kodovani::utf16BezZnacky(p.bajty) == p.ulozeni,
               "UTF-16 without a mark: " + hex(p.bajty));
    }
    v.over(kodovani::jednotka('\x59', '\x01', Ulozeni::utf16le) == u'\u0159', "little endian unit");
    v.over(kodovani::jednotka('\x01', '\x59', Ulozeni::utf16be) == u'\u0159', "big endian unit");
    v.over(kodovani::jednotka('\xFF', '\xFE', Ulozeni::utf16be) == u'\uFFFE',
           "high bytes of a unit");
}

void testUtf8(Vysledky& v)
{
    // A sequence, the bytes of its first character, how many bytes at its end begin a
    // character they do not complete, and whether it is well-formed.
    struct Pripad {
        std::string_view bajty;
        std::size_t znak;
        std::size_t neuplny;
        bool utf8;
    };
    // clang-format off
    static constexpr Pripad pripady[] = {
        {"a", 1, 0, true},
        {"\xC3\xA1", 2, 0, true},
        {"\xC2\x80", 2, 0, true},
        {"\xC3", 1, 1, false},
        {"\xC1\xBF", 1, 0, false},            // overlong
        {"\xC3\x41", 1, 0, false},
        {"\xE2\x80\xA6", 3, 0, true},        // the ellipsis
        {"\xE2\x80", 1, 2, false},
        {"\xE1\x7F\x80", 1, 0, false},
        {"\xE1\xC0\x80", 1, 0, false},
        {"\xE0\x9F\x80", 1, 0, false},        // overlong
        {"\xE0\xA0\x80", 3, 0, true},
        {"\xED\xA0\x80", 1, 0, false},        // a surrogate
        {"\xED\x9F\xBF", 3, 0, true},
        {"\xEF\xBF\xBD", 3, 0, true},        // U+FFFD
        {"\xF0\x9F\x98\x80", 4, 0, true},    // an emoji
        {"\xF0\x9F\x98", 1, 3, false},
        {"\xF0\x8F\xBF\xBF", 1, 0, false},    // overlong
        {"\xF1\x7F\x80\x80", 1, 0, false},
        {"\xF1\xC0\x80\x80", 1, 0, false},
        {"\xF4\x8F\xBF\xBF", 4, 0, true},
        {"\xF4\x90\x80\x80", 1, 0, false},    // beyond U+10FFFF
        {"\xF5\x80\x80\x80", 1, 0, false},
        {"\x80", 1, 0, false},
        {"a\xE0\xA4", 1, 2, false},
        {"a\xE0\x80", 1, 0, false},
        {"\xC3\xA1\xC3", 2, 1, false},
        {"k\xC5\xAF\xC5\x88 \xE2\x80\xA6", 1, 0, true},
        {"k\xC5\xAF\xC5 \xE2\x80\xA6", 1, 0, false},
    };
    // clang-format on
    for (const auto& p : pripady) {
        v.over(kodovani::delkaZnaku(p.bajty) == p.znak, "length of the character " + hex(p.bajty));
        v.over(kodovani::neuplnyKonec(p.bajty) == p.neuplny, "incomplete end of " + hex(p.bajty));
        v.over(kodovani::jeUtf8(p.bajty) == p.utf8, "well-formed: " + hex(p.bajty));
    }
    // A sequence cut by the end of the text, where the bytes beyond that end would
    // complete it: they are not the text's.
    const std::string_view dal = "\xE2\x80\xA6\xF0\x9F\x98\x80";
    v.over(kodovani::delkaZnaku(dal.substr(0, 2)) == 1, "a letter cut by the end of the text");
    v.over(kodovani::delkaZnaku(dal.substr(3, 3)) == 1, "an emoji cut by the end of the text");
    v.over(!kodovani::jeUtf8(dal.substr(0, 5)), "a text that ends inside a letter");
}

void testUtf16(Vysledky& v)
{
    struct Pripad {
        std::u16string_view utf16;
        std::string_view utf8;
    };
    // clang-format off
    static constexpr Pripad obema[] = {
        {u"k\u016F\u0148", "k\xC5\xAF\xC5\x88"},
        {u"\u20AC", "\xE2\x82\xAC"},
        {u"\uFFFD", "\xEF\xBF\xBD"},
        {u"\U0001F600x", "\xF0\x9F\x98\x80x"},
        {u"\U0010FFFF", "\xF4\x8F\xBF\xBF"},
        {u"\u007F\u0080\u07FF\u0800", "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80"},
        {u"\uD7FF\uE000\uFFFF", "\xED\x9F\xBF\xEE\x80\x80\xEF\xBF\xBF"},
        {u"\U00010000", "\xF0\x90\x80\x80"},
        {u"a\U0010FC00", "a\xF4\x8F\xB0\x80"},
        {u"\U000103FF", "\xF0\x90\x8F\xBF"},
    };
    // clang-format on
    for (const auto& p : obema) {
        v.over(kodovani::zUtf16(p.utf16) == p.utf8, "from UTF-16: " + hex(p.utf8));
        v.over(kodovani::doUtf16(p.utf8) == p.utf16, "to UTF-16: " + hex(p.utf8));
    }
    // clang-format off
    static constexpr Pripad zUtf16[] = {
        {u"a\xD83D", "a\xEF\xBF\xBD"},
        {u"\xDE00" "a", "\xEF\xBF\xBD" "a"},
        {u"\xD83D\xD83D\xDE00", "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
        {u"\xD800", "\xEF\xBF\xBD"},
        {u"\xDBFF", "\xEF\xBF\xBD"},
        {u"\xDC00", "\xEF\xBF\xBD"},
        {u"\xDFFF", "\xEF\xBF\xBD"},
        {u"\xD800\xDBFF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {u"\xDBFF\xE000", "\xEF\xBF\xBD\xEE\x80\x80"},
        {u"\xDBFF\xDBFF\xDC00", "\xEF\xBF\xBD\xF4\x8F\xB0\x80"},
        {u"a\xDC00\xD800", "a\xEF\xBF\xBD\xEF\xBF\xBD"},
        {u"\xD7FF\xDC00", "\xED\x9F\xBF\xEF\xBF\xBD"},
        {u"\xDC00\xDC00", "\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    // clang-format on
    for (const auto& p : zUtf16) {
        v.over(kodovani::zUtf16(p.utf16) == p.utf8, "a lone surrogate: " + hex(p.utf8));
    }
    v.over(kodovani::doUtf16("a\xC3"
                             "b\xED\xA0\x80") == u"a\uFFFDb\uFFFD\uFFFD\uFFFD",
           "bytes that start no sequence");
}

void testJmenaWindows(Vysledky& v)
{
    // A name, and whether Windows would read it otherwise than as a file of that name:
    // as a stream of another file, or as a device.
    struct Pripad {
        std::u16string_view jmeno;
        bool odmitnute;
    };
    // clang-format off
    static constexpr Pripad pripady[] = {
        {u":x", true}, {u"\\:x", true}, {u"c::x", true}, {u"vysledky:x", true},
        {u"@:x", true}, {u"[:x", true}, {u"`:x", true}, {u"{:x", true},
        {u"A:vysl", false}, {u"a:vysl", false}, {u"Z:vysl", false}, {u"z:vysl", false},
        {u"c:\\tab", false}, {u"a", false}, {u"", false},
        {u"con", true}, {u"prn", true}, {u"aux", true}, {u"nul", true}, {u"CONIN$", true},
        {u"conout$", true}, {u"lpt1", true}, {u"com9", true}, {u"lpt9", true}, {u"com0", true},
        {u"com\u00B9", true}, {u"com\u00B2", true}, {u"com\u00B3", true}, {u"Com1.old", true},
        {u"d\\nul", true}, {u"d/Nul.txt", true}, {u"c:nul", true}, {u"c:\\d\\aux.csv", true},
        {u"on", false}, {u"rn", false}, {u"tab1", false}, {u"com-", false}, {u"onin$", false},
        {u"com10", false}, {u"comx", false}, {u"nulx", false}, {u"conout", false},
        {u"com\u00B0", false}, {u"com\u00B4", false}, {u"lpt", false}, {u"xcom1", false},
        {u"nul\\x", false}, {u"d.nul", false},
        {u"a:", false}, {u"a", false},
    };
    // clang-format on
    for (const auto& p : pripady) {
        const bool odmitnute = kodovani::maCiziDvojtecku(p.jmeno) || kodovani::jeZarizeni(p.jmeno);
        v.over(odmitnute == p.odmitnute,
               std::string(p.odmitnute ? "refused: " : "a file: ") + kodovani::zUtf16(p.jmeno));
    }
}

void testRidiciZnaky(Vysledky& v)
{
    // A name and how it is shown: each control character as '?'. The name is refused
    // exactly where the two differ.
    struct Pripad {
        std::string_view jmeno;
        std::string_view ukazane;
    };
    using namespace std::string_view_literals;
    // clang-format off
    static constexpr Pripad pripady[] = {
        {"vys\x1B[DX", "vys?[DX"},                  // Left arrow typed into a name
        {"\x01", "?"}, {"a\tb", "a?b"}, {"\x1F", "?"}, {"a\0b"sv, "a?b"},
        {"\x7F", "?"}, {"\xC2\x80", "?"}, {"\xC2\x85x", "?x"}, {"\xC2\x9F", "?"},
        {"\x1B\xC2\x9B" "31m", "??31m"},          // ESC and CSI, in UTF-8
        {" ~", " ~"}, {"\xC2\xA0", "\xC2\xA0"},     // the characters just outside
        {"\xC1\x81", "\xC1\x81"}, {"\xC3\x85", "\xC3\x85"},  // other lead bytes
        {"\x85", "\x85"}, {"\xC2", "\xC2"},         // no UTF-8 text: bytes, kept
        {"\xC2\x7F", "\xC2?"},                      // a lead byte, then DEL
        {"\xE2\x80\x85", "\xE2\x80\x85"},          // U+2005, whose bytes hold 80 85
        {"\xC5\xBE\xC3\xA1k", "\xC5\xBE\xC3\xA1k"}, {"", ""},
    };
    // clang-format on
    for (const auto& p : pripady) {
        v.over(kodovani::kUkazani(p.jmeno) == p.ukazane,
               "shown as " + hex(p.ukazane) + ": " + hex(p.jmeno));
        v.over(kodovani::maRidiciZnak(p.jmeno) == (p.jmeno != p.ukazane),
               "a control character, or none: " + hex(p.jmeno));
    }
}

// A line of redirected answers, what it means, and how it reads in the code page.
struct Slovo {
    std::string_view bajty;
    std::string_view strankou;
    bool utf8;
};

// Lines whose code page bytes are well-formed UTF-8 (from iconv), and lines in UTF-8.
// clang-format off
constexpr Slovo slovniky[] = {
    // cp1250
    {"\xDA\x9E" "ice", "\xC3\x9A\xC5\xBE" "ice", false},                     // Úžice
    {"p\xED\x9A\x9D" "ala", "p\xC3\xAD\xC5\xA1\xC5\xA5" "ala", false},     // píšťala
    // cp852
    {"\xD4\xA0" "bel", "\xC4\x8F\xC3\xA1" "bel", false},                     // ďábel
    {"v\xD8\xA7", "v\xC4\x9B\xC5\xBE", false},                               // věž
    {"\xD6\x9F" "ko", "\xC3\x8D\xC4\x8D" "ko", false},                       // Íčko
    {"\xE6\x9C\xA0" "va", "\xC5\xA0\xC5\xA5\xC3\xA1" "va", false},           // Šťáva
    {"\xD2\xA0" "blice", "\xC4\x8E\xC3\xA1" "blice", false},                 // Ďáblice
    {"v\xD8\xA7 txt \xD4\xA0" "bel", "v\xC4\x9B\xC5\xBE txt \xC4\x8F\xC3\xA1" "bel", false},
    // UTF-8, with its reading in cp1250 where iconv has one
    {"\xC5\x99" "eck\xC3\xA9", "\xC5\x99" "eck\xC3\xA9", true},              // řecké
    {"\xC5\x99" "eck\xC3\xA9_\xCE\xB1\xCE\xB2\xCE\xB3\xE2\x82\xAC",         // řecké_αβγ€
     "\xC4\xB9\xE2\x84\xA2" "eck\xC4\x82\xC2\xA9_\xC3\x8E\xC2\xB1\xC3\x8E\xCB\x9B\xC3\x8E\xC5\x82"
     "\xC3\xA2\xE2\x80\x9A\xC2\xAC",
     true},
    {"\xCE\xB1\xCE\xB2\xCE\xB3", "", true},                                  // αβγ
    {"\xD0\xB6\xD1\x91\xD0\xBB\xD1\x82\xD1\x8B\xD0\xB9", "", true},          // жёлтый
    {"\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D", "", true},                          // שלום
    {"\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85", "", true},                          // سلام
    {"\xE4\xB8\xAD\xE6\x96\x87", "", true},                                  // 中文
    {"\xED\x95\x9C\xEA\xB8\x80", "", true},                                  // 한글
    {"tab_\xCE\xB1\xCE\xB2\xCE\xB3", "tab_\xC3\x8E\xC2\xB1\xC3\x8E\xCB\x9B\xC3\x8E\xC5\x82", true},
    {"\xF0\x9F\x98\x80" "ahoj", "", true},
    // Words are parted by white space, and by nothing else; alpha and Latin letters:
    {"\xCE\xB1 abc", "ab", true}, {"\xCE\xB1\tabc", "ab", true}, {"\xCE\xB1\nabc", "ab", true},
    {"\xCE\xB1\x0B" "abc", "ab", true}, {"\xCE\xB1\x0C" "abc", "ab", true},
    {"\xCE\xB1\rabc", "ab", true}, {"\xCE\xB1\x08" "abc", "ab", false},
    {"\xCE\xB1\x0E" "abc", "ab", false}, {"\xCE\xB1\x1F" "abc", "ab", false},
    {"\xCE\xB1!abc", "ab", false}, {"\xCE\xB1-abc", "ab", false},
    // A code page reading with a sign beyond ASCII is no plain text: UTF-8 is meant.
    {"a\xCE\xB1", "ab\x7F", false}, {"a\xCE\xB1", "ab\xC2\x80", true},
    {"a\xCE\xB1", "a\xC2\xA9", true}, {"a\xCE\xB1", "ab\xCE\xB1", true},
};
// clang-format on

// Returns a character in UTF-8.
std::string utf8(char32_t znak)
{
    std::string bajty;
    const auto bajt = [&bajty](char32_t hodnota) { bajty += static_cast<char>(hodnota); };
    if (znak < 0x80) {
        bajt(znak);
    } else if (znak < 0x800) {
        bajt(0xC0 | znak >> 6);
        bajt(0x80 | (znak & 0x3F));
    } else if (znak < 0x10000) {
        bajt(0xE0 | znak >> 12);
        bajt(0x80 | (znak >> 6 & 0x3F));
        bajt(0x80 | (znak & 0x3F));
    } else {
        bajt(0xF0 | znak >> 18);
        bajt(0x80 | (znak >> 12 & 0x3F));
        bajt(0x80 | (znak >> 6 & 0x3F));
        bajt(0x80 | (znak & 0x3F));
    }
    return bajty;
}

// Names a character by its code point, as U+XXXX.
std::string kodBodu(char32_t znak)
{
    static constexpr std::string_view cislice = "0123456789ABCDEF";
    std::string cislo;
    for (; znak != 0 || cislo.size() < 4; znak >>= 4) {
        cislo.insert(cislo.begin(), cislice[znak & 15]);
    }
    return "U+" + cislo;
}

// Tells whether two characters in one word are letters of two scripts, as the
// plausibility rule sees them: the UTF-8 reading of a line then mixes scripts, while
// its code page reading (plain ASCII letters here) does not.
bool miseSe(char32_t prvni, char32_t druhy)
{
    return !kodovani::mineneUtf8(utf8(prvni) + utf8(druhy), "ab");
}

void testMineneUtf8(Vysledky& v)
{
    for (const auto& s : slovniky) {
        v.over(kodovani::mineneUtf8(s.bajty, s.strankou) == s.utf8,
               std::string(s.utf8 ? "meant as UTF-8: " : "meant in the code page: ") +
                   hex(s.bajty));
    }

    // What the rule takes each character for, at the edges of the Unicode blocks that
    // it groups: no letter (signs, marks, spaces, emoji), a letter of Latin, Greek,
    // Cyrillic, Arabic, Hangul or of Chinese and Japanese, or of a script of its own,
    // which every 128-character block beyond is.
    enum Trida { znak, latinka, recke, cyrilice, arabske, hangul, cinske, jine };
    struct Pripad {
        char32_t znak;
        Trida trida;
    };
    // clang-format off
    static constexpr Pripad pripady[] = {
        {U'@', znak}, {U'A', latinka}, {U'Z', latinka}, {U'[', znak}, {U'`', znak},
        {U'a', latinka}, {U'z', latinka}, {U'{', znak}, {U'0', znak},
        {0xA9, znak}, {0xAA, latinka}, {0xAB, znak}, {0xB9, znak}, {0xBA, latinka},
        {0xBB, znak}, {0xBF, znak}, {0xC0, latinka}, {0xD6, latinka}, {0xD7, znak},
        {0xD8, latinka}, {0xF6, latinka}, {0xF7, znak}, {0xF8, latinka},
        {0x2AF, latinka}, {0x2B0, znak}, {0x2FF, znak}, {0x300, znak}, {0x36F, znak},
        {0x370, recke}, {0x3FF, recke}, {0x400, cyrilice}, {0x52F, cyrilice},
        {0x530, jine}, {0x5FF, jine}, {0x600, arabske}, {0x6FF, arabske}, {0x700, jine},
        {0x74F, jine}, {0x750, arabske}, {0x77F, arabske}, {0x780, jine}, {0x800, jine},
        {0x89F, jine}, {0x8A0, arabske}, {0x8FF, arabske}, {0x900, jine},
        {0x10FF, jine}, {0x1100, hangul}, {0x11FF, hangul}, {0x1200, jine},
        {0x1AAF, jine}, {0x1AB0, znak}, {0x1AFF, znak}, {0x1B00, jine},
        {0x1DBF, jine}, {0x1DC0, znak}, {0x1DFF, znak}, {0x1E00, latinka},
        {0x1EFF, latinka}, {0x1F00, recke}, {0x1FFF, recke}, {0x2000, znak},
        {0x2BFF, znak}, {0x2C00, jine}, {0x2C5F, jine}, {0x2C60, latinka},
        {0x2C7F, latinka}, {0x2C80, jine}, {0x2DFF, jine}, {0x2E00, znak},
        {0x2E7F, znak}, {0x2E80, cinske}, {0x2FFF, cinske}, {0x3000, znak},
        {0x303F, znak}, {0x3040, cinske}, {0x312F, cinske}, {0x3130, hangul},
        {0x318F, hangul}, {0x3190, cinske}, {0x9FFF, cinske}, {0xA000, jine},
        {0xA71F, jine}, {0xA720, latinka}, {0xA7FF, latinka}, {0xA800, jine},
        {0xABFF, jine}, {0xAC00, hangul}, {0xD7AF, hangul}, {0xD7B0, jine}, {0xD7FF, jine},
        {0xE000, znak}, {0xFB4F, znak}, {0xFB50, arabske}, {0xFEFF, arabske},
        {0xFF00, znak}, {0xFFFD, znak}, {0xFFFF, znak}, {0x10000, jine},
        {0x1EFFF, jine}, {0x1F000, znak}, {0x1F600, znak}, {0x1FBFF, znak},
        {0x1FC00, jine}, {0x1FFFF, jine}, {0x20000, cinske}, {0x3FFFF, cinske},
        {0x40000, jine}, {0xDFFFF, jine}, {0xE0000, znak}, {0x10FFFF, znak},
    };
    // A letter of each script named above: a, alpha, zhe, beh, ga, the sign for middle.
    static constexpr std::pair<Trida, char32_t> vzory[] = {
        {latinka, U'a'}, {recke, 0x3B1}, {cyrilice, 0x436},
        {arabske, 0x628}, {hangul, 0xAC00}, {cinske, 0x4E2D},
    };
    // clang-format on
    for (const auto& p : pripady) {
        for (const auto& [trida, vzor] : vzory) {
            const bool mise = p.trida != znak && p.trida != trida;
            v.over(miseSe(vzor, p.znak) == mise,
                   kodBodu(p.znak) +
                       (mise ? " is a letter of another script than "
                             : " is no letter, or one of the script of ") +
                       kodBodu(vzor));
        }
    }
    // Each block beyond is a script of its own: Armenian, and Linear B.
    v.over(!miseSe(0x531, 0x57F) && miseSe(0x57F, 0x580), "the Armenian block is one script");
    v.over(!miseSe(0x10000, 0x1007F) && miseSe(0x1007F, 0x10080), "the blocks beyond U+FFFF");
}

// Reads lines in the code page of the test: the cp1250 and cp852 words of slovniky,
// every other byte as Latin-1.
std::string zeStranky(std::string_view radka)
{
    std::string konec;
    if (!radka.empty() && radka.back() == '\n') {
        radka.remove_suffix(1);
        konec = "\n";
    }
    const auto* const slovo =
        std::find_if(std::begin(slovniky), std::end(slovniky),
                     [radka](const Slovo& s) { return !s.utf8 && s.bajty == radka; });
    if (slovo != std::end(slovniky)) {
        return std::string(slovo->strankou) + konec;
    }
    std::string vysledek;
    for (const char bajt : radka) {
        const auto hodnota = static_cast<unsigned char>(bajt);
        if (hodnota < 0x80) {
            vysledek += bajt;
        } else {
            vysledek += static_cast<char>(0xC0 | hodnota >> 6);
            vysledek += static_cast<char>(0x80 | (hodnota & 0x3F));
        }
    }
    return vysledek + konec;
}

// Hands the reads to a decoder and returns the pieces it gives, each read's pieces
// taken before the next read comes, and the rest after the end.
std::vector<std::string> rozloz(const std::vector<std::string>& cteni, bool strankaUtf8 = false)
{
    Dekoder dekoder(zeStranky, strankaUtf8);
    std::vector<std::string> kusy;
    const auto vyber = [&] {
        while (auto kus = dekoder.dalsi()) {
            kusy.push_back(*kus);
        }
    };
    for (const auto& bajty : cteni) {
        dekoder.pridej(bajty);
        vyber();
    }
    dekoder.skonci();
    vyber();
    if (!dekoder.vycerpano()) {
        kusy.emplace_back("(not at its end)");
    }
    return kusy;
}

// Returns ASCII text as UTF-16 LE bytes.
std::string u16(std::string_view ascii)
{
    std::string bajty;
    for (const char znak : ascii) {
        bajty += znak;
        bajty += '\0';
    }
    return bajty;
}

std::string opakuj(std::size_t kolik, std::string_view co)
{
    std::string vysledek;
    for (std::size_t i = 0; i < kolik; ++i) {
        vysledek += co;
    }
    return vysledek;
}

void testDekoder(Vysledky& v)
{
    using S = std::string;
    using Kusy = std::vector<std::string>;
    struct Pripad {
        std::string_view co;
        std::vector<std::string> cteni;
        Kusy kusy;
    };
    const std::string aaa = opakuj(4092, "a");
    // clang-format off
    const std::vector<Pripad> pripady = {
        {"lines", {"krok\ntxt\n", "v\n"}, {"krok\n", "txt\n", "v\n"}},
        {"a last line without a line feed", {"krok\nvy"}, {"krok\n", "vy"}},
        {"Ctrl+Z ends the input", {"krok\ntxt\x1A\nv\n"}, {"krok\n", "txt"}},
        {"Ctrl+Z at the end of a file", {"krok\ntxt\nv\n\x1A"}, {"krok\n", "txt\n", "v\n"}},
        {"Ctrl+Z in a later read", {"krok\n", "\x1Av\n"}, {"krok\n"}},
        {"Ctrl+Z ends what later reads give", {"krok\n\x1A", "v\n"}, {"krok\n"}},
        {"a line of the code page's euro sign alone", {"\x80\n"}, {"\xC2\x80\n"}},
        {"a last line of the euro sign alone", {"krok\n\x80"}, {"krok\n", "\xC2\x80"}},
        {"a mark", {"\xEF\xBB\xBFkrok\n"}, {"krok\n"}},
        {"a mark split by reads", {"\xEF", "\xBB", "\xBF" "krok\n"}, {"krok\n"}},
        {"a mark on a later line", {"a\n\xEF\xBB\xBFkrok\n"}, {"a\n", "\xEF\xBB\xBFkrok\n"}},
        {"the start of a mark, no more", {"\xEF\xBB"}, {"\xC3\xAF\xC2\xBB"}},
        {"a marked line in cp1250 stays as it is", {"\xEF\xBB\xBF" "\xDA\x9E" "ice\n"},
         {"\xDA\x9E" "ice\n"}},
        {"lines in three encodings",
         {"\xDA\x9E" "ice\n\xC5\x99" "eck\xC3\xA9\ncaf\xE9\n"},
         {"\xC3\x9A\xC5\xBE" "ice\n", "\xC5\x99" "eck\xC3\xA9\n", "caf\xC3\xA9\n"}},
        {"a code page word in the last line", {"krok\nv\xD8\xA7"}, {"krok\n", "v\xC4\x9B\xC5\xBE"}},
        {"a last line of letters beyond ASCII only", {"krok\n\xC5\x99\xC3\xA1"},
         {"krok\n", "\xC5\x99\xC3\xA1"}},
        {"a last line of code page letters only", {"krok\n\xE9\xE8"},
         {"krok\n", "\xC3\xA9\xC3\xA8"}},
        {"a long line in pieces", {opakuj(5000, "a"), "\n"},
         {opakuj(4096, "a"), opakuj(904, "a") + "\n"}},
        {"a letter that a piece would cut", {aaa + "aaa\xC3\xBA", "\n"},
         {aaa + "aaa", "\xC3\xBA\n"}},
        {"an emoji that a piece would cut", {aaa + "a\xF0\x9F\x98\x80", "\n"},
         {aaa + "a", "\xF0\x9F\x98\x80\n"}},
        {"an ellipsis that a piece would cut", {aaa + "aa\xE2\x80\xA6", "\n"},
         {aaa + "aa", "\xE2\x80\xA6\n"}},
        {"an emoji that ends a piece", {aaa + "\xF0\x9F\x98\x80" "b", "\n"},
         {aaa + "\xF0\x9F\x98\x80", "b\n"}},
        {"a long line that has come whole", {opakuj(5000, "a") + "\n"}, {opakuj(5000, "a") + "\n"}},
        {"a long line cut by a read", {aaa + "aaa\xC3", "\xBA\n"}, {aaa + "aaa", "\xC3\xBA\n"}},
        {"UTF-16 LE", {S("\xFF\xFEk\0\n\0\x59\x01\n\0", 10)}, {"k\n", "\xC5\x99\n"}},
        {"UTF-16 BE", {S("\xFE\xFF\0k\0\n\x01\x59", 8)}, {"k\n", "\xC5\x99"}},
        {"UTF-16 with a stray byte at the end", {S("\xFF\xFEv\0\n\0x", 7)}, {"v\n"}},
        {"UTF-16 with Ctrl+Z", {S("\xFF\xFEk\0\n\0\x1A\0x\0\n\0", 12)}, {"k\n"}},
        {"UTF-16 Ctrl+Z ends what later reads give", {S("\xFF\xFEk\0\n\0\x1A\0", 8), u16("x\n")},
         {"k\n"}},
        {"the first surrogate pair split by reads", {S("\xFF\xFE\x00\xD8", 4), S("\x00\xDC\n\0", 4)},
         {"\xF0\x90\x80\x80\n"}},
        {"the last surrogate pair split by reads", {"\xFF\xFE\xFF\xDB", S("\xFF\xDF\n\0", 4)},
         {"\xF4\x8F\xBF\xBF\n"}},
        {"a UTF-16 mark split by reads", {"\xFF", S("\xFEk\0\n\0", 5)}, {"k\n"}},
        {"a surrogate pair split by reads", {"\xFF\xFE\x3D\xD8", S("\x00\xDE\n\0", 4)},
         {"\xF0\x9F\x98\x80\n"}},
        {"UTF-16 whose first read ends at a line end",
         {S("\xFF\xFE") + u16(opakuj(2046, "a") + "\n"), u16("b\n")},
         {opakuj(2046, "a") + "\n", "b\n"}},
        {"a unit split by reads", {"\xFF\xFEk", S("\0\n\0", 3)}, {"k\n"}},
        {"a lone high surrogate at the end", {"\xFF\xFE\x3D\xD8"}, {"\xEF\xBF\xBD"}},
    };
    // clang-format on
    for (const auto& p : pripady) {
        v.over(rozloz(p.cteni) == p.kusy, p.co);
    }

    // A letter at the end of a first read that fills a piece: cut by the read after
    // each of its bytes, it goes whole into the next piece; ending at the read's end,
    // it ends the first piece.
    // clang-format off
    static constexpr std::string_view pismena[] = {
        "\xC3\xBA",            // ú
        "\xC2\xB0",            // °
        "\xE2\x80\xA6",        // …
        "\xEF\xBF\xBD",        // U+FFFD
        "\xE0\xB8\x81",        // a Thai letter
        "\xF0\x9F\x98\x80",    // an emoji
    };
    // clang-format on
    for (const std::string_view pismeno : pismena) {
        for (std::size_t cast = 1; cast < pismeno.size(); ++cast) {
            const std::string pred = opakuj(Dekoder::kus - cast, "a");
            v.over(rozloz({pred + S(pismeno.substr(0, cast)), S(pismeno.substr(cast)) + "\n"}) ==
                       Kusy{pred, S(pismeno) + "\n"},
                   "cut by a read after byte " + std::to_string(cast) + " of " + hex(pismeno));
        }
        const std::string pred = opakuj(Dekoder::kus - pismeno.size(), "a");
        v.over(rozloz({pred + S(pismeno), "\n"}) == Kusy{pred + S(pismeno), "\n"},
               "ending a read: " + hex(pismeno));
    }

    // Where the console's page is UTF-8, well-formed UTF-8 is what it means.
    v.over(rozloz({"\xDA\x9E"
                   "ice\n"},
                  true) == Kusy{"\xDA\x9E"
                                "ice\n"},
           "a UTF-8 code page");
    v.over(rozloz({"caf\xE9\n"}, true) == Kusy{"caf\xC3\xA9\n"}, "a UTF-8 code page, other bytes");

    // Each line is handed on as soon as it has come, as from a terminal program.
    Dekoder dekoder(zeStranky, false);
    dekoder.pridej("krok\n");
    v.over(dekoder.dalsi() == S("krok\n"), "a line without waiting for more");
    v.over(!dekoder.dalsi() && !dekoder.vycerpano(), "waiting for the next line");
    Dekoder dekoder16(zeStranky, false);
    dekoder16.pridej(S("\xFF\xFEk\0\n\0", 6));
    v.over(dekoder16.dalsi() == S("k\n"), "a UTF-16 line without waiting for more");
    // A first read of only a part of a mark waits for the next.
    Dekoder cekajici(zeStranky, false);
    cekajici.pridej("\xEF\xBB");
    v.over(!cekajici.dalsi(), "the start of a mark waits");
}

// After each piece a decoder hands on, it counts as not yet taken exactly the bytes
// of the input that follow that piece: one line of each kind of answers is taken.
void testNeprevzate(Vysledky& v)
{
    struct Pripad {
        std::string_view co;
        std::string bajty;
        std::size_t zbyva;
    };
    const std::string utf16 = "\xFF\xFE" + u16("krok\ntxt\n");
    const std::vector<Pripad> pripady = {
        {"bytes", "krok\ntxt v\n", 6},
        {"a code page line",
         "\xDA\x9E"
         "ice\ntxt\n",
         4},
        {"UTF-8 with a mark", "\xEF\xBB\xBFkrok\ntxt\n", 4},
        {"UTF-16 with a mark", utf16, 8},
        {"UTF-16 beyond the Basic Multilingual Plane",
         "\xFF\xFE" + u16("k\n") + std::string("\x3D\xD8\x00\xDE", 4) + u16("\n"), 6},
    };
    for (const auto& p : pripady) {
        Dekoder dekoder(zeStranky, false);
        dekoder.pridej(p.bajty);
        static_cast<void>(dekoder.dalsi());
        v.over(dekoder.neprevzatychBajtu() == p.zbyva,
               std::string("bytes not taken after the first line: ") + std::string(p.co));
    }
}

} // namespace

int main()
{
    Vysledky v;
    testZnacky(v);
    testUtf16BezZnacky(v);
    testUtf8(v);
    testUtf16(v);
    testJmenaWindows(v);
    testRidiciZnaky(v);
    testMineneUtf8(v);
    testDekoder(v);
    testNeprevzate(v);
    return v.skonci();
}
