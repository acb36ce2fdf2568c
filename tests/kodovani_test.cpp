// Unit tests of the rules of text in kodovani.cpp: byte order marks, UTF-8 sequences,
// UTF-16 units, the file names that Windows reads as something else, control
// characters in names, the plausibility of UTF-8 in redirected answers and the
// decoder of redirected answers. They run natively and, for the Windows build, under
// wine.
//
// The code page bytes of the Czech words come from iconv, for example
//   printf 'Úžice' | iconv -f utf-8 -t cp1250 | od -An -tx1
#include "../kodovani.h"
#include "cestina_ceny.h"

#include <algorithm>
#include <array>
#include <iostream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <tuple>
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
        // Czech and Slovak letters put 00 or 01 in the other byte: ú, Ž, ŕ.
        {{"\xFA\0", 2}, Ulozeni::utf16le},
        {{"\x7D\x01", 2}, Ulozeni::utf16le},
        {{"\x01\x55", 2}, Ulozeni::utf16be},
        {{"\0\xFA", 2}, Ulozeni::utf16be},
        {"30", Ulozeni::bajty},
        {{"\0\0", 2}, Ulozeni::bajty},
        {"\xC5\xBE", Ulozeni::bajty},
        {"\x7D\x02", Ulozeni::bajty},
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
    // A name, how it is shown (each control character and each byte that starts no
    // well-formed UTF-8 sequence as '?') and whether it is refused (it holds a
    // control character; a byte of no UTF-8 is kept as typed).
    struct Pripad {
        std::string_view jmeno;
        std::string_view ukazane;
        bool odmitnute;
    };
    using namespace std::string_view_literals;
    // clang-format off
    static constexpr Pripad pripady[] = {
        {"vys\x1B[DX", "vys?[DX", true},              // Left arrow typed into a name
        {"\x01", "?", true}, {"a\tb", "a?b", true}, {"\x1F", "?", true},
        {"a\0b"sv, "a?b", true}, {"\x7F", "?", true}, {"\xC2\x80", "?", true},
        {"\xC2\x85x", "?x", true}, {"\xC2\x9F", "?", true},
        {"\x1B\xC2\x9B" "31m", "??31m", true},       // ESC and CSI, in UTF-8
        {"\xC2\x7F", "??", true},                     // a lead byte, then DEL
        {" ~", " ~", false}, {"\xC2\xA0", "\xC2\xA0", false},  // just outside
        {"\xC3\x85", "\xC3\x85", false}, {"\xC5\xBE\xC3\xA1k", "\xC5\xBE\xC3\xA1k", false},
        {"\xE2\x80\x85", "\xE2\x80\x85", false},     // U+2005, whose bytes hold 80 85
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80", false}, {"", "", false},
        // Bytes of no UTF-8 character: CSI of 8-bit terminals and ISO-8859-2, a
        // continuation or a lead byte alone, a cut sequence, overlong forms, a
        // surrogate, a character beyond U+10FFFF, a cp1250 letter.
        {"\x9B" "2J", "?2J", false}, {"\x80", "?", false}, {"\x85", "?", false},
        {"\xC2", "?", false},
        {"\xE2\x82", "??", false}, {"\xE2\x82" "a", "??a", false},
        {"\xC1\x81", "??", false}, {"\xE0\x80\xAF", "???", false},
        {"\xED\xA0\x80", "???", false}, {"\xF4\x90\x80\x80", "????", false},
        {"\xFF", "?", false}, {"\x9A" "ance", "?ance", false},
    };
    // clang-format on
    for (const auto& p : pripady) {
        v.over(kodovani::kUkazani(p.jmeno) == p.ukazane,
               "shown as " + hex(p.ukazane) + ": " + hex(p.jmeno));
        v.over(kodovani::maRidiciZnak(p.jmeno) == p.odmitnute,
               std::string(p.odmitnute ? "refused: " : "a file: ") + hex(p.jmeno));
    }
}

// The characters of the bytes 80..FF in the code pages 1250 and 852, as iconv reads
// them (a byte that 1250 leaves undefined as the control of its number, as Windows
// reads it):
//   for b in $(seq 128 255); do printf "\\x$(printf %x $b)" | iconv -f cp1250 -t utf-16be; done
// clang-format off
constexpr std::array<char16_t, 128> cp1250{{
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021,
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
}};
constexpr std::array<char16_t, 128> cp852{{
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x016F, 0x0107, 0x00E7,
    0x0142, 0x00EB, 0x0150, 0x0151, 0x00EE, 0x0179, 0x00C4, 0x0106,
    0x00C9, 0x0139, 0x013A, 0x00F4, 0x00F6, 0x013D, 0x013E, 0x015A,
    0x015B, 0x00D6, 0x00DC, 0x0164, 0x0165, 0x0141, 0x00D7, 0x010D,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x0104, 0x0105, 0x017D, 0x017E,
    0x0118, 0x0119, 0x00AC, 0x017A, 0x010C, 0x015F, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x011A,
    0x015E, 0x2563, 0x2551, 0x2557, 0x255D, 0x017B, 0x017C, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x0102, 0x0103,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,
    0x0111, 0x0110, 0x010E, 0x00CB, 0x010F, 0x0147, 0x00CD, 0x00CE,
    0x011B, 0x2518, 0x250C, 0x2588, 0x2584, 0x0162, 0x016E, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x0143, 0x0144, 0x0148, 0x0160, 0x0161,
    0x0154, 0x00DA, 0x0155, 0x0170, 0x00FD, 0x00DD, 0x0163, 0x00B4,
    0x00AD, 0x02DD, 0x02DB, 0x02C7, 0x02D8, 0x00A7, 0x00F7, 0x00B8,
    0x00B0, 0x00A8, 0x02D9, 0x0171, 0x0158, 0x0159, 0x25A0, 0x00A0,
}};
// clang-format on

// Returns bytes in a code page as UTF-8.
std::string strankou(const std::array<char16_t, 128>& stranka, std::string_view bajty)
{
    std::u16string text;
    for (const char bajt : bajty) {
        const auto hodnota = static_cast<unsigned char>(bajt);
        text += hodnota < 0x80 ? static_cast<char16_t>(hodnota) : stranka[hodnota - 0x80];
    }
    return kodovani::zUtf16(text);
}

// Returns the code pages of the answers as Windows hands them in: a disk file reads
// 1250 first, a pipe in a console at 852 that page first.
std::vector<Dekoder::Prevod> stranky(bool roura)
{
    const Dekoder::Prevod ansi = [](std::string_view b) { return strankou(cp1250, b); };
    const Dekoder::Prevod oem = [](std::string_view b) { return strankou(cp852, b); };
    return roura ? std::vector{oem, ansi} : std::vector{ansi, oem};
}
constexpr bool souboru = false;
constexpr bool roury = true;

// The readings of a line, and which of them is most plausible.
struct Cteni {
    std::vector<std::string> cteni;
    std::size_t nejlepsi;
};

void testVerohodnost(Vysledky& v)
{
    // clang-format off
    std::vector<Cteni> pripady = {
        // Signs beyond ASCII, controls, letters of no script (the caron U+02C7, the
        // micro sign), unassigned and private characters have no place in a name;
        // signs and digits of ASCII and digits beyond it do.
        {{"ab\xC2\xA7", "ab\xC5\xA1"}, 1},                       // ab§, abš
        {{"a!b-c_d.e", "a\xC2\xA0" "b-c_d.e"}, 0},                // a no-break space
        {{"x2\xC2\xB2", "x2\xC3\xA5"}, 0},                        // x2², x2å
        {{"a\xD9\xA3" "b", "a\xC3\xA5" "b"}, 1},                   // a digit of Arabic
        // The joiners of Persian and Indic words have a place there.
        {{"\xD9\x85\xDB\x8C\xC2\xA4\xD8\xAE\xD9\x88",                // mi¤khu
          "\xD9\x85\xDB\x8C\xE2\x80\x8C\xD8\xAE\xD9\x88"}, 1},        // with ZWNJ
        {{"\xE0\xA4\x95\xE0\xA5\x8D\xC2\xA4\xE0\xA4\xB7",          // k virama ¤ ssa
          "\xE0\xA4\x95\xE0\xA5\x8D\xE2\x80\x8D\xE0\xA4\xB7"}, 1},  // with ZWJ
        {{"a\xC2\x85" "b", "a\xC3\xB6" "b"}, 1},                   // a control, aöb
        {{"\xCB\x87" "a", "\xC5\x82" "a"}, 1},                     // ˇa, ła
        {{"\xC2\xB5" "m", "\xC3\xA5" "m"}, 1},                     // µm, Åm
        // The letters of a unit after the micro sign are no word; what follows the
        // unit is, and so is a letter beyond ASCII right after the sign.
        {{"5\xC2\xB5m", "5\xC2\xB5"}, 0},                            // 5µm, 5µ
        {{"5\xC2\xB5m_\xC3\xA5", "5\xC2\xB5m_\xC3\xA1"}, 1},          // 5µm_å, 5µm_á
        {{"5\xC2\xB5\xC3\xA5", "5\xC2\xB5\xC3\xA1"}, 1},              // 5µå, 5µá
        {{"a\xCD\xB8", "a\xC3\xA5"}, 1},                          // U+0378, unassigned
        {{"a\xEE\x80\x80", "a\xC3\xA5"}, 1},                      // U+E000, private
        {{"a\xF0\x9F\x98\x80", "a\xC3\xA5"}, 1},                  // an emoji is a sign
        // A combining mark after a letter that it composes with (u and the ring make
        // ů, ü and the acute ǘ) is fine, after any other letter or none it is not; a
        // mark of a script follows a letter of its script.
        {{"u\xCC\x8A", "u\xC3\xA5"}, 0},
        {{"t\xCC\x8A", "t\xC3\xA5"}, 1},
        {{"\xCC\x81" "a", "\xC3\xA5" "a"}, 1},
        {{"u\xCC\x88\xCC\x81", "u\xC3\xA5\xC3\xA5"}, 0},
        {{"u\xCC\x81\xCC\x81", "u\xC3\xA5\xC3\xA5"}, 1},
        {{"\xD8\xA8\xD9\x8E", "\xC3\xA5\xC3\xA5"}, 0},            // beh and fatha
        {{"a\xD9\x8E", "a\xC3\xA5"}, 1},
        {{"\xE0\xA4\x95\xE0\xA4\xBF", "\xC3\xA5\xC3\xA5"}, 0},    // Devanagari ki
        {{"a\xE0\xA4\xBF", "a\xC3\xA5"}, 1},
        // Small, capital or Title case; the rest of a word keeps the case of its second
        // letter, in Latin beyond the Czech alphabet too.
        {{"\xC5\x98" "e\xC4\x8C", "\xC5\x99" "e\xC4\x8D"}, 1},       // ŘeČ, řeč
        {{"\xC5\x98" "e\xC4\x8D", "\xC5\x99" "e\xC4\x8D"}, 0},       // Řeč
        {{"\xC5\x98" "E\xC4\x8C", "\xC5\x99" "e\xC4\x8D"}, 0},       // ŘEČ
        {{"\xC5\x99" "E\xC4\x8C", "\xC5\x98" "E\xC4\x8C"}, 1},       // řEČ
        {{"BABCZY\xC4\x83SKI", "BABCZY\xC5\x83SKI"}, 1},            // ă, Ń
        // Letters of the Czech and Slovak alphabets beat others, the fewer the better;
        // signs weigh more.
        {{"\xC5\x81hly", "\xC3\xBAhly"}, 1},                       // Łhly, úhly
        {{"\xC5\x82" "ad", "\xC4\xBE" "ad"}, 1},                    // ład, ľad
        {{"\xC3\x82" "a", "\xC3\xA2\xE2\x80\x9A"}, 0},              // Âa, â‚
        {{"\xC4\x82\xC5\x9F" "hel_\xC3\x8E\xC5\x82", "\xC3\xBA" "hel_\xCE\xB3"}, 1},
        // Scripts mixed in a word (letters and marks, up to any other character) lose
        // when the letters tie; Latin joins Chinese, Japanese and Korean, and they
        // join each other.
        {{"a\xCE\xB3", "a\xC3\xAE"}, 1},                           // aγ, aî
        {{"a_\xCE\xB3", "a\xC3\xAE"}, 0},
        {{"a \xCE\xB3", "a\xC3\xAE"}, 0},
        {{"a\xD5\xA1", "a\xC3\xAE"}, 1},                           // Armenian ayb
        {{"t\xE6\x81\xA4", "t\xC3\x8E"}, 0},                       // t恤
        {{"T\xE3\x82\xB7", "T\xC3\x8E"}, 0},                       // Tシ
        {{"K\xED\x8C\x9D", "K\xC3\x8E"}, 0},                       // K팝
        {{"a\xE3\x84\x85", "a\xC3\x8E"}, 0},                       // Bopomofo
        {{"\xE4\xB8\xAD\xE3\x81\xB2", "\xC3\x8E\xC3\x8E"}, 0},     // 中ひ
        {{"\xCE\xB3\xE4\xB8\xAD", "\xC3\x8E\xC3\x8E"}, 1},         // γ中
        // Two signs, one of them out of its place, weigh less than a word of mixed
        // case; a combining mark counts as a letter outside the alphabet, so a
        // composed letter beats its parts.
        {{"a\xC2\xA7\xC2\xA7", "a\xC3\x85"}, 0},
        {{"u\xC3\xA5", "u\xCC\x8A"}, 0},
        {{"u\xCC\x8A", "\xC5\xAF"}, 1},
        // The case of Cyrillic letters up to the last of them, Armenian beyond.
        {{"\xD4\xAE\xD4\xAF\xD4\xAE", "\xC3\x85\xC3\x85\xC3\x85"}, 1},      // ԮԯԮ
        {{"\xD5\x80\xD5\xB0\xD5\x80", "\xC3\x85\xC3\xA5\xC3\x85"}, 0},      // ՀհՀ
        // Two scripts other than Latin mix too; one of them does not.
        {{"\xCE\xB3\xD0\xB6", "\xC3\xA5\xC3\xA5"}, 1},                       // γж
        {{"\xCE\xB3\xCE\xB4", "\xC3\xA5\xC3\xA5"}, 0},                       // γδ
        // A tie goes to the first.
        {{"ab", "ab", "ab"}, 0},
        {{"ab\xC2\xA7", "ab\xC2\xA7", "ab"}, 2},
    };
    // clang-format on
    // Every letter of the Czech and Slovak alphabets beats a foreign one of its case.
    const std::u16string_view male =
        u"abcdefghijklmnopqrstuvwxyz\u00E1\u00E4\u010D\u010F\u00E9\u011B\u00ED\u013A\u013E\u0148"
        u"\u00F3\u00F4\u0155\u0159\u0161\u0165\u00FA\u016F\u00FD\u017E";
    for (std::size_t i = 0; i < male.size(); ++i) {
        pripady.push_back({{"\xC3\xA5", kodovani::zUtf16(male.substr(i, 1))}, 1});
    }
    const std::u16string_view velke =
        u"ABCDEFGHIJKLMNOPQRSTUVWXYZ\u00C1\u00C4\u010C\u010E\u00C9\u011A\u00CD\u0139\u013D\u0147"
        u"\u00D3\u00D4\u0154\u0158\u0160\u0164\u00DA\u016E\u00DD\u017D";
    for (std::size_t i = 0; i < velke.size(); ++i) {
        pripady.push_back({{"\xC3\x85", kodovani::zUtf16(velke.substr(i, 1))}, 1});
    }
    // In the reading as UTF-8 a letter of Latin beyond Latin-1 and Extended-A is as
    // rare as in a code page, but for Romanian s and t with comma: after the first
    // letter it loses to an ellipsis, which the others beat.
    for (const auto& [utf8, vyhraje] :
         {std::pair{"a\u017F", true}, std::pair{"a\u0180", false}, std::pair{"a\u0217", false},
          std::pair{"A\u0218", true}, std::pair{"a\u021B", true}, std::pair{"A\u021C", false}}) {
        const std::string stranka = utf8[0] + std::string("\u2026");
        v.over(kodovani::nejverohodnejsi({utf8, stranka}, true) == (vyhraje ? 0 : 1),
               std::string(vyhraje ? "a common letter in UTF-8: " : "a rare letter in UTF-8: ") +
                   hex(utf8));
    }
    // A tie goes to UTF-8: a sign out of its place costs as much as any other.
    v.over(kodovani::nejverohodnejsi({"a\u20AC", "a\u00A4"}, true) == 0, "a tie goes to UTF-8");
    for (const auto& p : pripady) {
        std::string co = "the most plausible of";
        for (const auto& c : p.cteni) {
            co += " | " + hex(c);
        }
        v.over(kodovani::nejverohodnejsi(p.cteni) == p.nejlepsi, co);
    }
}

void testModel(Vysledky& v)
{
    // The tables of cestina.h read as the model that made them: each form of the
    // sample costs what tools/cestina.py computes from the probabilities, in small
    // letters and in capitals.
    // The capitals: in ASCII and Latin-1 0x20 below the small letters, in Latin
    // Extended-A one below.
    const auto velke = [](char16_t znak) {
        return znak < 0x80    ? static_cast<char16_t>(znak & ~0x20)
               : znak < 0x100 ? static_cast<char16_t>(znak - 0x20)
                              : static_cast<char16_t>(znak - 1);
    };
    for (const auto& [slovo, cena] : cenySlov) {
        std::u16string velka = kodovani::doUtf16(slovo);
        std::transform(velka.begin(), velka.end(), velka.begin(), velke);
        v.over(kodovani::cenaSlova(slovo) == cena, "the model's cost of " + std::string(slovo));
        v.over(kodovani::cenaSlova(kodovani::zUtf16(velka)) == cena,
               "the model's cost of " + kodovani::zUtf16(velka));
    }
}

void testMistaZnaku(Vysledky& v)
{
    // Each sign that people type in names, where it stands in a name (# in the
    // texts) and where it does not. In its place it beats the same line with a sign
    // that has a place nowhere (the currency sign), even in a page other than the
    // source's own; out of its place it does not.
    struct Mista {
        std::string_view znaky;
        std::vector<std::string_view> naMiste;
        std::vector<std::string_view> mimo;
    };
    // clang-format off
    const std::vector<Mista> pripady = {
        // By a number, touching no letter: euro, section, multiplication, plus-minus,
        // copyright.
        {"\u20AC\u00A7\u00D7\u00B1\u00A9", {"9#", "#0", "a_#_b"}, {"a#", "#a", "a#5"}},
        // The degree sign after a number, or touching no letter.
        {"\u00B0", {"20#", "20#C", "#5", "a_#"}, {"a#", "#C", "a#5"}},
        // Before a word, not after letters: the opening quotation marks.
        {"\u201E\u201A", {"#slovo", "a #b", "#5"}, {"slovo#", "a#b"}},
        // After a word, not before letters: trade mark, registered, ellipsis, the
        // closing quotation marks.
        {"\u2122\u00AE\u2026\u201C\u2018", {"slovo#", "slovo#_5", "5#"}, {"#slovo", "a#b"}},
        // The apostrophe anywhere.
        {"\u2019", {"O#Neill", "#a", "a#"}, {}},
        // The dashes between parts, not between a letter and a small one.
        {"\u2013\u2014", {"a#B", "a#5", "5#6", "a #b"}, {"a#b"}},
        // The middle dot between parts that a digit ends or begins, not inside a word.
        {"\u00B7", {"1#2", "a#5", "5#a"}, {"a#b", "a_#_b", "a/#b", "a:#b"}},
        // The superscripts and fractions of Latin-1 by a number.
        {"\u00B9\u00B2\u00B3\u00BC\u00BD\u00BE", {"10#", "5#kg", "#5", "a_#_b"}, {"a#", "#a", "a#b"}},
        // The micro sign after a number, before the letters of a unit.
        {"\u00B5", {"5#m", "5#"}, {"a#", "#5", "_#m"}},
    };
    // clang-format on
    const auto se = [](std::string_view text, std::string_view znak) {
        std::string vysledek(text);
        return vysledek.replace(vysledek.find('#'), 1, znak);
    };
    for (const auto& p : pripady) {
        for (std::string_view znaky = p.znaky; !znaky.empty();) {
            const std::string_view znak = znaky.substr(0, kodovani::delkaZnaku(znaky));
            znaky.remove_prefix(znak.size());
            for (const bool naMiste : {true, false}) {
                for (const std::string_view text : naMiste ? p.naMiste : p.mimo) {
                    const std::vector<std::string> cteni{se(text, "\u00A4"), se(text, znak)};
                    v.over(kodovani::nejverohodnejsi(cteni) == (naMiste ? 1 : 0),
                           std::string(naMiste ? "in its place: " : "out of its place: ") +
                               cteni[1]);
                }
            }
        }
    }
}

// Hands the reads to a decoder and returns the pieces it gives, each read's pieces
// taken before the next read comes, and the rest after the end.
std::vector<std::string> rozloz(const std::vector<std::string>& cteni,
                                const std::vector<Dekoder::Prevod>& prevody = stranky(souboru))
{
    Dekoder dekoder(prevody);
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
        {"a line of the code page's zh alone", {"\x9E\n"}, {"\xC5\xBE\n"}},
        {"a last line of zh alone", {"krok\n\x9E"}, {"krok\n", "\xC5\xBE"}},
        {"a mark", {"\xEF\xBB\xBFkrok\n"}, {"krok\n"}},
        {"a mark split by reads", {"\xEF", "\xBB", "\xBF" "krok\n"}, {"krok\n"}},
        {"a mark on a later line", {"a\n\xEF\xBB\xBFkrok\n"}, {"a\n", "\xEF\xBB\xBFkrok\n"}},
        {"the start of a mark, no more", {"\xEF\xBB"}, {"\xC4\x8F\xC2\xBB"}},
        {"a marked line in cp1250 stays as it is", {"\xEF\xBB\xBF" "\xDA\x9E" "ice\n"},
         {"\xDA\x9E" "ice\n"}},
        {"lines in three encodings",
         {"\xDA\x9E" "ice\n\xC5\x99" "eck\xC3\xA9\ncaf\xE9\n"},
         {"\xC3\x9A\xC5\xBE" "ice\n", "\xC5\x99" "eck\xC3\xA9\n", "caf\xC3\xA9\n"}},
        {"a code page word in the last line", {"krok\nv\xD8\xA7"}, {"krok\n", "v\xC4\x9B\xC5\xBE"}},
        {"a last line of letters beyond ASCII only", {"krok\n\xC5\x99\xC3\xA1"},
         {"krok\n", "\xC5\x99\xC3\xA1"}},
        {"a last line of code page letters only", {"krok\n\x9E\xE1\xF8"},
         {"krok\n", "\xC5\xBE\xC3\xA1\xC5\x99"}},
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
        {"a long line that has come whole", {opakuj(5000, "a") + "\n"},
         {opakuj(4096, "a"), opakuj(904, "a") + "\n"}},
        {"a line of a piece and a line feed", {opakuj(4096, "a") + "\n"},
         {opakuj(4096, "a"), "\n"}},
        {"UTF-16 without a mark split after its first byte", {"k", S("\0\n\0", 3)}, {"k\n"}},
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

    // Each line is handed on as soon as it has come, as from a terminal program.
    Dekoder dekoder(stranky(souboru));
    dekoder.pridej("krok\n");
    v.over(dekoder.dalsi() == S("krok\n"), "a line without waiting for more");
    v.over(!dekoder.dalsi() && !dekoder.vycerpano(), "waiting for the next line");
    Dekoder dekoder16(stranky(souboru));
    dekoder16.pridej(S("\xFF\xFEk\0\n\0", 6));
    v.over(dekoder16.dalsi() == S("k\n"), "a UTF-16 line without waiting for more");
    // A read that ends with a unit that is no high surrogate (U+D7FF just below them, a
    // lone low one) gives a whole piece at once; a high surrogate waits for its pair.
    for (const auto& [jednotka, utf8, cela] :
         {std::tuple{S("\xFF\xD7"), S("\xED\x9F\xBF"), true},
          std::tuple{S("\x00\xDC", 2), S("\xEF\xBF\xBD"), true},
          std::tuple{S("\xFF\xDB"), S(), false}}) {
        Dekoder dlouhy(stranky(souboru));
        dlouhy.pridej("\xFF\xFE" + u16(opakuj(Dekoder::kus - 3, "a")) + jednotka);
        const std::optional<std::string> kus = dlouhy.dalsi();
        v.over(cela ? kus == opakuj(Dekoder::kus - 3, "a") + utf8 : !kus,
               "a UTF-16 read that ends with " + hex(jednotka));
    }
    // A long line is handed on in pieces before its end has come, each as soon as its
    // bytes have: a program that writes a long answer and waits sees the next prompt.
    for (const std::size_t zaPismenem : {Dekoder::kus - 2, 2 * Dekoder::kus}) {
        Dekoder dlouha(stranky(souboru));
        dlouha.pridej("\xC3\xA9" + opakuj(zaPismenem, "a"));
        v.over(dlouha.dalsi() == "\xC3\xA9" + opakuj(Dekoder::kus - 2, "a"),
               "a piece of a long line before its end, after " + std::to_string(zaPismenem + 2) +
                   " bytes");
    }
    // A line of two bytes is handed on at once: it is no UTF-16.
    Dekoder kratky(stranky(souboru));
    kratky.pridej("a\n");
    v.over(kratky.dalsi() == S("a\n"), "a line of one letter without waiting for more");
    // Without a code page, a line that is no UTF-8 is handed on as it is.
    v.over(rozloz({"caf\xE9\n"}, std::vector<Dekoder::Prevod>()) == Kusy{"caf\xE9\n"},
           "no code page");
    // A first read of only a part of a mark waits for the next.
    Dekoder cekajici(stranky(souboru));
    cekajici.pridej("\xEF\xBB");
    v.over(!cekajici.dalsi(), "the start of a mark waits");
}

// Hands all the bytes to a decoder in reads of the lengths given (the rest in one),
// and returns what it gives.
std::string vse(bool roura, std::string_view bajty, const std::vector<std::size_t>& delky = {})
{
    std::vector<std::string> cteni;
    for (const std::size_t delka : delky) {
        cteni.emplace_back(bajty.substr(0, delka));
        bajty.remove_prefix(std::min(delka, bajty.size()));
    }
    cteni.emplace_back(bajty);
    std::string text;
    for (const auto& kus : rozloz(cteni, stranky(roura))) {
        text += kus;
    }
    return text;
}

void testOdpovedi(Vysledky& v)
{
    // Answers as Notepad, cmd and PowerShell write them, each a line read from a
    // file (1250 first) or from a pipe in a console at 852 (852 first); the bytes
    // come from iconv.
    struct Pripad {
        std::string_view co;
        bool roura;
        std::string bajty;
        std::string_view text;
    };
    using S = std::string;
    // clang-format off
    std::vector<Pripad> pripady = {
        {"capitals saved as ANSI", souboru, "SOUT\xCC\x8E_2025\r\n", "SOUTĚŽ_2025\r\n"},
        {"capitals saved as ANSI", souboru, "PAM\xCC\x8D\n", "PAMĚŤ\n"},
        {"capitals saved as ANSI", souboru, "\xC8\x8A" "A\n", "ČŠA\n"},
        {"capitals saved as ANSI, piped", roury, "SOUT\xCC\x8E_2025\n", "SOUTĚŽ_2025\n"},
        {"a word saved as ANSI", souboru, "p\xED\x9A\x9D" "ala\n", "píšťala\n"},
        {"UTF-8 mixing scripts", souboru, "\xC3\xBA" "hel_\xCE\xB3\n", "úhel_γ\n"},
        {"UTF-8 mixing scripts", souboru, "tabulka_\xCE\xBC\n", "tabulka_μ\n"},
        {"UTF-8 mixing scripts", roury, "\xCE\xA3_sou\xC4\x8D" "et\n", "Σ_součet\n"},
        {"UTF-8 mixing scripts", souboru,
         "\xC5\x99" "eck\xC3\xA9_\xCE\xB1\xCE\xB2\xCE\xB3\xE2\x82\xAC\n", "řecké_αβγ€\n"},
        {"cmd's echo into a file at 852", souboru, "\xA3hly\n", "úhly\n"},
        {"cmd's echo into a file at 852", souboru, "\xA7\xA0k\n", "žák\n"},
        {"cmd's echo into a file at 852", souboru, "krok txt \xA3hly\r\n", "krok txt úhly\r\n"},
        {"cmd's echo into a file at 852", souboru, "krok\x85\n", "kroků\n"},
        {"cmd's echo into a file at 852", souboru, "sinus\x85\n", "sinusů\n"},
        {"an ellipsis saved as ANSI", souboru, "v\xFDsledky\x85\n", "výsledky…\n"},
        {"an ellipsis saved as ANSI", souboru, "vysledky\x85\n", "vysledky…\n"},
        {"852 that also reads as Czech in 1250", souboru, "v\xECsledky\n", "výsledky\n"},
        {"1250 that also reads as Czech in 852", roury, "v\xECsledky\n", "výsledky\n"},
        {"a true tie goes to the source's page", souboru, "nov\xEC\n", "nově\n"},
        {"a true tie goes to the source's page", roury, "nov\xEC\n", "nový\n"},
        {"Polish letters that 852 reads as Czech ones", souboru, "bry\x9C\n", "bryť\n"},
        {"German letters that 852 reads as Czech capitals", souboru, "M\xFCller\n", "Müller\n"},
        {"a sign that 852 reads as a letter", souboru, "odstavec_\xA7" "5\n", "odstavec_§5\n"},
        {"a sign in its place, piped at 852", roury, "2\x9E" "3_v\xECsledky\n", "2×3_výsledky\n"},
        {"a sign in its place, piped at 852", roury, "\xA3hel_20\xF8\n", "úhel_20°\n"},
        {"a sign in its place, piped at 852", roury, "odstavec_\xF5" "5\n", "odstavec_§5\n"},
        {"852 in a pipe", roury, "\xB5" "bel\n", "Ábel\n"},
        {"cmd /u: UTF-16 without a mark", souboru,
         S("v\0\xFD\0s\0l\0" "e\0" "d\0k\0y\0\r\0\n\0", 20), "výsledky\r\n"},
        {"UTF-16 big endian without a mark", souboru, S("\0k\0\n\x01\x59", 6), "k\nř"},
        {"Armenian piped at 852", roury, "\xD5\xA2\xD5\xA1\xD6\x80\xD6\x87\n", "բարև\n"},
        {"Chinese with Latin", souboru, "t\xE6\x81\xA4\n", "t恤\n"},
        {"Chinese with Latin", roury, "t\xE6\x81\xA4\n", "t恤\n"},
        {"Chinese with Latin", roury, "\xE5\x8D\xA1\xE6\x8B\x89" "ok\n", "卡拉ok\n"},
        {"Chinese with Latin", souboru, "usb\xE6\x8E\xA5\xE5\x8F\xA3\n", "usb接口\n"},
        {"Japanese with Latin", roury, "T\xE3\x82\xB7\xE3\x83\xA3\xE3\x83\x84\n", "Tシャツ\n"},
        {"Korean with Latin", roury, "K\xED\x8C\x9D\n", "K팝\n"},
        {"Korean with Latin", souboru, "K\xED\x8C\x9D\n", "K팝\n"},
    };
    // Each sign that people type in names, where it stands, saved as ANSI: read from
    // the file and piped at 852.
    const std::vector<std::pair<std::string, std::string_view>> ansi = {
        {"v\xFDsledky_5\x80\n", "výsledky_5€\n"},
        {"2\xD7" "3_v\xFDsledky\n", "2×3_výsledky\n"},
        {"\xB1" "5_v\xFDsledky\n", "±5_výsledky\n"},
        {"\xA9" "2025_v\xFDsledky\n", "©2025_výsledky\n"},
        {"\x84v\xFDsledky\x93\n", "„výsledky“\n"},
        {"\x82v\xFDsledky\x91\n", "‚výsledky‘\n"},
        {"v\xFDsledky\x99\n", "výsledky™\n"},
        {"v\xFDsledky\xAE\n", "výsledky®\n"},
        {"v\xFDsledky_O\x92Neill\n", "výsledky_O’Neill\n"},
        {"v\xFDsledky\x96" "2025\n", "výsledky–2025\n"},
        {"v\xFDsledky\x97" "2025\n", "výsledky—2025\n"},
        {"\xFAhel_20\xB0\n", "úhel_20°\n"},
        {"1\xB7" "2_v\xFDsledky\n", "1·2_výsledky\n"},
        {"5\xB5m_v\xFDsledky\n", "5µm_výsledky\n"},
    };
    // clang-format on
    for (const auto& [bajty, text] : ansi) {
        pripady.push_back({"a sign in its place, saved as ANSI", souboru, bajty, text});
        pripady.push_back({"a sign in its place, saved as ANSI and piped", roury, bajty, text});
    }
    for (const auto& p : pripady) {
        v.over(vse(p.roura, p.bajty) == p.text, std::string(p.co) + ": " + hex(p.bajty));
    }
}

void testDlouhaRadka(Vysledky& v)
{
    // Lines longer than a read, whose text may not depend on where the reads end: fed
    // whole, byte by byte and cut at random places, each gives the same text.
    struct Pripad {
        std::string_view co;
        std::string bajty;
        std::string text;
    };
    const std::string mezery = opakuj(Dekoder::kus - 3, " ");
    // A UTF-8 word that fills the bytes judged, its last letter cut off: however its
    // line ends, it reads as UTF-8.
    const std::string plne = "a" + opakuj((Dekoder::kus - 2) / 2, "\xC3\xBA") + "\xC3";
    const std::string plneText = "a" + opakuj((Dekoder::kus - 2) / 2, "ú") + "\xC3";
    // clang-format off
    const std::vector<Pripad> pripady = {
        {"an ANSI word that the first piece cuts", mezery + "\xDA\x9E" "ice\n", mezery + "Úžice\n"},
        {"an 852 word that the first piece cuts", mezery + "\xA7\xA0k\n", mezery + "žák\n"},
        {"an 852 word after blanks, that the first piece cuts after its first letter",
         opakuj(Dekoder::kus - 2, " ") + "t\xFD" "icet\n", opakuj(Dekoder::kus - 2, " ") + "třicet\n"},
        {"an ANSI word after blanks, that the first piece cuts after its first letter",
         opakuj(Dekoder::kus - 1, " ") + "\x8E" "elevice\n", opakuj(Dekoder::kus - 1, " ") + "Želevice\n"},
        {"a UTF-8 word that the first piece cuts", mezery + "\xC3\xBA" "hel_\xCE\xB3\n",
         mezery + "úhel_γ\n"},
        {"an ANSI word that a piece cuts after its first letter",
         mezery + "p\xED\x9A\x9D" "ala\n", mezery + "píšťala\n"},
        {"a word of ASCII and UTF-8 that a piece cuts", opakuj(Dekoder::kus - 2, "a") + "\xE2\x80\xA6\n",
         opakuj(Dekoder::kus - 2, "a") + "…\n"},
        {"a long ANSI word", opakuj(600, "p\xED\x9A\x9D" "ala") + "\n", opakuj(600, "píšťala") + "\n"},
        {"a long UTF-8 word", opakuj(3000, "\xC3\xBA") + "\n", opakuj(3000, "ú") + "\n"},
        {"a long ANSI line at the end", opakuj(5000, "a") + " \xDA\x9E" "ice", opakuj(5000, "a") + " Úžice"},
        {"a UTF-8 letter that the end of the bytes judged cuts",
         "\xC3\xA9" + opakuj(Dekoder::kus - 3, "a") + "\xC3\xBAx\n",
         "é" + opakuj(Dekoder::kus - 3, "a") + "úx\n"},
        {"a long line of ASCII, then a word of the next line in ANSI",
         opakuj(Dekoder::kus, "a") + "\xC3\xA9\n\xDA\x9E" "ice\n",
         opakuj(Dekoder::kus, "a") + "é\nÚžice\n"},
        {"a last word of a piece's length whose UTF-8 end a piece cuts, before a line feed",
         "\xC3\xA9" + opakuj(Dekoder::kus - 3, "a") + "\xC3\n",
         "é" + opakuj(Dekoder::kus - 3, "a") + "\xC3\n"},
        {"a last word of a piece's length whose UTF-8 end a piece cuts, at the end",
         "\xC3\xA9" + opakuj(Dekoder::kus - 3, "a") + "\xC3", "é" + opakuj(Dekoder::kus - 3, "a") + "\xC3"},
        {"two long lines", mezery + "\xDA\x9E" "ice\n" + mezery + "\xC3\xBA\n",
         mezery + "Úžice\n" + mezery + "ú\n"},
        {"a cut UTF-8 word of the bytes judged, a line feed after it", plne + "\n", plneText + "\n"},
        {"a cut UTF-8 word of the bytes judged, CR LF after it", plne + "\r\n", plneText + "\r\n"},
        {"a cut UTF-8 word of the bytes judged, the end after it", plne, plneText},
    };
    // clang-format on
    // The same cuts every run, that a failure shows again.
    std::mt19937 nahoda(25); // NOLINT(cert-msc32-c,cert-msc51-cpp)
    for (const auto& p : pripady) {
        v.over(vse(souboru, p.bajty) == p.text, std::string(p.co) + ", whole");
        v.over(vse(souboru, p.bajty, std::vector<std::size_t>(p.bajty.size(), 1)) == p.text,
               std::string(p.co) + ", byte by byte");
        for (int pokus = 0; pokus < 20; ++pokus) {
            std::vector<std::size_t> delky;
            for (std::size_t zbyva = p.bajty.size(); zbyva > 0;) {
                delky.push_back(std::uniform_int_distribution<std::size_t>(1, zbyva)(nahoda));
                zbyva -= delky.back();
            }
            v.over(vse(souboru, p.bajty, delky) == p.text,
                   std::string(p.co) + ", in reads of random lengths");
        }
    }
    // A word after a piece of words reads as after one word: only the word is judged,
    // however the pieces fall, even one of a single byte that reads as a sign.
    std::string slova;
    while (slova.size() < Dekoder::kus) {
        slova += "a ";
    }
    for (int bajt = 0x80; bajt <= 0xFF; ++bajt) {
        for (const bool roura : {souboru, roury}) {
            const std::string slovo = std::string(1, static_cast<char>(bajt)) + "\n";
            std::string poJednom = slova;
            poJednom += vse(roura, "a " + slovo).substr(2);
            v.over(vse(roura, slova + slovo) == poJednom,
                   "a word after a piece of words: " + hex(slovo));
        }
    }
    // A word of 64 MiB without a blank, in reads of a piece, takes the time of its
    // length (the ctest TIMEOUT watches it): only its last piece's worth of ASCII is
    // kept for the reading of a letter after it.
    Dekoder dekoder(stranky(souboru));
    const std::string kus(Dekoder::kus, 'a');
    std::size_t bajtu = 0;
    constexpr std::size_t slovo = std::size_t{64} << 20;
    for (std::size_t i = 0; i < slovo / Dekoder::kus; ++i) {
        dekoder.pridej(kus);
        while (const auto dil = dekoder.dalsi()) {
            bajtu += dil->size();
        }
    }
    dekoder.pridej("\x9E\n");
    dekoder.skonci();
    const std::optional<std::string> konec = dekoder.dalsi();
    v.over(bajtu == slovo && konec == std::string("ž\n"), "a word of 64 MiB, then an ANSI letter");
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
        // The last letter of one unit and the first of two.
        {"UTF-16 at U+FFFF", "\xFF\xFE" + u16("k\n") + std::string("\xFF\xFF", 2) + u16("\n"), 4},
        {"UTF-16 at U+10000",
         "\xFF\xFE" + u16("k\n") + std::string("\x00\xD8\x00\xDC", 4) + u16("\n"), 6},
    };
    for (const auto& p : pripady) {
        Dekoder dekoder(stranky(souboru));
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
    testVerohodnost(v);
    testModel(v);
    testMistaZnaku(v);
    testOdpovedi(v);
    testDlouhaRadka(v);
    testDekoder(v);
    testNeprevzate(v);
    return v.skonci();
}
