// The platform-free rules of text: see kodovani.h.
#include "kodovani.h"

#include <algorithm>
#include <array>
#include <utility>

namespace kodovani {

namespace {

// The byte order marks and how each says that the text is stored.
constexpr std::array<std::pair<std::string_view, Ulozeni>, 3> znacky{{
    {"\xEF\xBB\xBF", Ulozeni::utf8},
    {"\xFF\xFE", Ulozeni::utf16le},
    {"\xFE\xFF", Ulozeni::utf16be},
}};

// U+FFFD, for what is no character.
constexpr char32_t nahrada = 0xFFFD;

// The bytes that a UTF-8 lead byte announces: how many, and the range that the first
// of them must lie in (those after it lie in 80..BF); none for a byte that starts no
// sequence of several bytes.
struct Pokracovani {
    std::size_t pocet;
    int od;
    int po;
};

// Returns the bytes that a UTF-8 lead byte announces.
Pokracovani pokracovani(int prvni)
{
    if (prvni >= 0xC2 && prvni <= 0xDF) {
        return {1, 0x80, 0xBF};
    }
    if (prvni >= 0xE0 && prvni <= 0xEF) {
        return {2, prvni == 0xE0 ? 0xA0 : 0x80, prvni == 0xED ? 0x9F : 0xBF};
    }
    if (prvni >= 0xF0 && prvni <= 0xF4) {
        return {3, prvni == 0xF0 ? 0x90 : 0x80, prvni == 0xF4 ? 0x8F : 0xBF};
    }
    return {0, 0, 0};
}

// Returns how many bytes after the first of the text continue the sequence that it
// starts, as far as they go and are well-formed.
std::size_t platnePokracovani(std::string_view text, const Pokracovani& chybi)
{
    std::size_t i = 1;
    for (; i <= chybi.pocet && i < text.size(); ++i) {
        const int bajt = static_cast<unsigned char>(text[i]);
        if (bajt < (i == 1 ? chybi.od : 0x80) || bajt > (i == 1 ? chybi.po : 0xBF)) {
            break;
        }
    }
    return i - 1;
}

// Decodes the character at the start of the text and returns it with its length in
// bytes; a byte that starts no well-formed sequence is U+FFFD of one byte.
std::pair<char32_t, std::size_t> znakUtf8(std::string_view text)
{
    const int prvni = static_cast<unsigned char>(text.front());
    if (prvni < 0x80) {
        return {static_cast<char32_t>(prvni), 1};
    }
    const std::size_t delka = delkaZnaku(text);
    if (delka == 1) {
        return {nahrada, 1};
    }
    // The lead byte keeps 7 - delka bits of the value, each later byte 6.
    auto znak = static_cast<char32_t>(prvni & (0x7F >> delka));
    for (std::size_t i = 1; i < delka; ++i) {
        znak = znak << 6 | static_cast<char32_t>(static_cast<unsigned char>(text[i]) & 0x3F);
    }
    return {znak, delka};
}

// Appends a character to UTF-8 text.
void pridejZnak(std::string& text, char32_t znak)
{
    const auto bajt = [](char32_t hodnota) { return static_cast<char>(hodnota); };
    if (znak < 0x80) {
        text.push_back(bajt(znak));
    } else if (znak < 0x800) {
        text.push_back(bajt(0xC0 | znak >> 6));
        text.push_back(bajt(0x80 | (znak & 0x3F)));
    } else if (znak < 0x10000) {
        text.push_back(bajt(0xE0 | znak >> 12));
        text.push_back(bajt(0x80 | (znak >> 6 & 0x3F)));
        text.push_back(bajt(0x80 | (znak & 0x3F)));
    } else {
        text.push_back(bajt(0xF0 | znak >> 18));
        text.push_back(bajt(0x80 | (znak >> 12 & 0x3F)));
        text.push_back(bajt(0x80 | (znak >> 6 & 0x3F)));
        text.push_back(bajt(0x80 | (znak & 0x3F)));
    }
}

// A script of letters: 0 for what is no letter (digits, punctuation, symbols,
// marks, controls), else a number of its own for each script.
using Pismo = int;
constexpr Pismo zadne = 0;
constexpr Pismo latinka = 1;
constexpr Pismo cinskeAJaponske = 2;
constexpr Pismo hangul = 3;
constexpr Pismo arabske = 4;
constexpr Pismo recke = 5;

// A range of characters and the script of its letters.
struct Rozsah {
    // cppcheck-suppress unusedStructMember
    char32_t od;
    char32_t po;
    // cppcheck-suppress unusedStructMember
    Pismo pismo;
};

// The ranges that are not a script block of their own, in rising order; every other
// character beyond U+02FF counts as a letter of the 128-character block it lies in,
// which is roughly one script each.
constexpr std::array<Rozsah, 29> rozsahy{{
    {0x00AA, 0x00AA, latinka}, {0x00BA, 0x00BA, latinka},
    {0x00C0, 0x00D6, latinka}, {0x00D8, 0x00F6, latinka},
    {0x00F8, 0x02AF, latinka}, {0x02B0, 0x036F, zadne},
    {0x0370, 0x03FF, recke},   {0x0400, 0x052F, 0x400},
    {0x0600, 0x06FF, arabske}, {0x0750, 0x077F, arabske},
    {0x08A0, 0x08FF, arabske}, {0x1100, 0x11FF, hangul},
    {0x1AB0, 0x1AFF, zadne},   {0x1DC0, 0x1DFF, zadne},
    {0x1E00, 0x1EFF, latinka}, {0x1F00, 0x1FFF, recke},
    {0x2000, 0x2BFF, zadne},   {0x2C60, 0x2C7F, latinka},
    {0x2E00, 0x2E7F, zadne},   {0x2E80, 0x2FFF, cinskeAJaponske},
    {0x3000, 0x303F, zadne},   {0x3040, 0x312F, cinskeAJaponske},
    {0x3130, 0x318F, hangul},  {0x3190, 0x9FFF, cinskeAJaponske},
    {0xA720, 0xA7FF, latinka}, {0xAC00, 0xD7AF, hangul},
    {0xD800, 0xFB4F, zadne},   {0xFB50, 0xFEFF, arabske},
    {0xFF00, 0xFFFF, zadne},
}};

// Returns the script of a character.
Pismo pismo(char32_t znak)
{
    if (znak < 0x80) {
        const char32_t velke = znak & ~char32_t{0x20};
        return velke >= 'A' && velke <= 'Z' ? latinka : zadne;
    }
    const auto* const rozsah = std::find_if(rozsahy.begin(), rozsahy.end(),
                                            [znak](const Rozsah& r) { return znak <= r.po; });
    if (rozsah != rozsahy.end() && znak >= rozsah->od) {
        return rozsah->pismo;
    }
    // Below U+0300 all that is left is signs; so are the emoji and the tags.
    if (znak < 0x300 || (znak >= 0x1F000 && znak <= 0x1FBFF) || znak >= 0xE0000) {
        return zadne;
    }
    if (znak >= 0x20000 && znak <= 0x3FFFF) {
        return cinskeAJaponske;
    }
    return static_cast<Pismo>(znak >> 7 << 7);
}

// What the words of a line are made of.
struct Slova {
    // Some word holds letters of two scripts or more.
    bool smisene = false;
    // Some character beyond ASCII is no letter.
    bool neznaky = false;
};

// Reads the words of a line of UTF-8 text (white space between them).
Slova slova(std::string_view text)
{
    Slova vysledek;
    Pismo slovo = zadne;
    while (!text.empty()) {
        const auto [znak, delka] = znakUtf8(text);
        text.remove_prefix(delka);
        if (znak == ' ' || (znak >= '\t' && znak <= '\r')) {
            slovo = zadne;
            continue;
        }
        const Pismo tohoZnaku = pismo(znak);
        if (tohoZnaku == zadne) {
            vysledek.neznaky = vysledek.neznaky || znak >= 0x80;
            continue;
        }
        vysledek.smisene = vysledek.smisene || (slovo != zadne && slovo != tohoZnaku);
        slovo = tohoZnaku;
    }
    return vysledek;
}

} // namespace

Znacka ctiZnacku(std::string_view zacatek)
{
    for (const auto& [znacka, ulozeni] : znacky) {
        if (zacatek.substr(0, znacka.size()) == znacka) {
            return {ulozeni, znacka.size()};
        }
    }
    return {Ulozeni::bajty, 0};
}

bool muzeBytZnacka(std::string_view zacatek)
{
    return std::any_of(znacky.begin(), znacky.end(), [zacatek](const auto& znacka) {
        return zacatek.size() < znacka.first.size() &&
               znacka.first.substr(0, zacatek.size()) == zacatek;
    });
}

Ulozeni utf16BezZnacky(std::string_view zacatek)
{
    if (zacatek.size() < 2) {
        return Ulozeni::bajty;
    }
    const auto ascii = [](char bajt) {
        const auto hodnota = static_cast<unsigned char>(bajt);
        return hodnota > 0 && hodnota < 0x80;
    };
    if (ascii(zacatek[0]) && zacatek[1] == '\0') {
        return Ulozeni::utf16le;
    }
    if (zacatek[0] == '\0' && ascii(zacatek[1])) {
        return Ulozeni::utf16be;
    }
    return Ulozeni::bajty;
}

char16_t jednotka(char prvni, char druhy, Ulozeni ulozeni)
{
    const auto nizsi = static_cast<unsigned char>(ulozeni == Ulozeni::utf16le ? prvni : druhy);
    const auto vyssi = static_cast<unsigned char>(ulozeni == Ulozeni::utf16le ? druhy : prvni);
    return static_cast<char16_t>(vyssi << 8 | nizsi);
}

std::size_t delkaZnaku(std::string_view text)
{
    const Pokracovani chybi = pokracovani(static_cast<unsigned char>(text.front()));
    if (chybi.pocet == 0 || platnePokracovani(text, chybi) < chybi.pocet) {
        return 1;
    }
    return chybi.pocet + 1;
}

std::size_t neuplnyKonec(std::string_view text)
{
    for (std::size_t od = 1; od <= std::min<std::size_t>(3, text.size()); ++od) {
        const std::string_view zaver = text.substr(text.size() - od);
        const int bajt = static_cast<unsigned char>(zaver.front());
        if (bajt >= 0x80 && bajt <= 0xBF) {
            continue;
        }
        const Pokracovani chybi = pokracovani(bajt);
        return od <= chybi.pocet && platnePokracovani(zaver, chybi) == od - 1 ? od : 0;
    }
    return 0;
}

bool jeUtf8(std::string_view text)
{
    while (!text.empty()) {
        const auto [znak, delka] = znakUtf8(text);
        if (znak == nahrada && delka == 1) {
            return false;
        }
        text.remove_prefix(delka);
    }
    return true;
}

std::string zUtf16(std::u16string_view text)
{
    std::string vysledek;
    vysledek.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t prvni = text[i];
        const bool vysoka = prvni >= 0xD800 && prvni <= 0xDBFF;
        if (vysoka && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            pridejZnak(vysledek, 0x10000 + ((prvni - 0xD800) << 10) + (text[++i] - 0xDC00));
        } else if (prvni >= 0xD800 && prvni <= 0xDFFF) {
            pridejZnak(vysledek, nahrada);
        } else {
            pridejZnak(vysledek, prvni);
        }
    }
    return vysledek;
}

std::u16string doUtf16(std::string_view text)
{
    std::u16string vysledek;
    vysledek.reserve(text.size());
    while (!text.empty()) {
        const auto [znak, delka] = znakUtf8(text);
        text.remove_prefix(delka);
        if (znak < 0x10000) {
            vysledek.push_back(static_cast<char16_t>(znak));
        } else {
            vysledek.push_back(static_cast<char16_t>(0xD800 + ((znak - 0x10000) >> 10)));
            vysledek.push_back(static_cast<char16_t>(0xDC00 + ((znak - 0x10000) & 0x3FF)));
        }
    }
    return vysledek;
}

bool maCiziDvojtecku(std::u16string_view jmeno)
{
    const bool disk =
        jmeno.size() >= 2 && jmeno[1] == u':' &&
        ((jmeno[0] >= u'A' && jmeno[0] <= u'Z') || (jmeno[0] >= u'a' && jmeno[0] <= u'z'));
    return jmeno.find(u':', disk ? 2 : 0) != std::u16string_view::npos;
}

bool jeZarizeni(std::u16string_view jmeno)
{
    // Without a separator, npos + 1 is 0: the whole name is the last component.
    jmeno.remove_prefix(jmeno.find_last_of(u"\\/:") + 1);
    std::u16string zaklad(jmeno.substr(0, jmeno.find(u'.')));
    std::transform(zaklad.begin(), zaklad.end(), zaklad.begin(), [](char16_t c) {
        return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c;
    });
    if (zaklad == u"CON" || zaklad == u"PRN" || zaklad == u"AUX" || zaklad == u"NUL" ||
        zaklad == u"CONIN$" || zaklad == u"CONOUT$") {
        return true;
    }
    return zaklad.size() == 4 &&
           (zaklad.compare(0, 3, u"COM") == 0 || zaklad.compare(0, 3, u"LPT") == 0) &&
           ((zaklad[3] >= u'0' && zaklad[3] <= u'9') || zaklad[3] == u'\u00B9' ||
            zaklad[3] == u'\u00B2' || zaklad[3] == u'\u00B3');
}

namespace {

// Tells whether the character at the start of the text (as delkaZnaku counts it) is a
// control character.
bool jeRidici(std::string_view znak)
{
    const int prvni = static_cast<unsigned char>(znak.front());
    const int druhy = znak.size() > 1 ? static_cast<unsigned char>(znak[1]) : 0;
    return prvni < 0x20 || prvni == 0x7F || (prvni == 0xC2 && druhy >= 0x80 && druhy <= 0x9F);
}

} // namespace

bool maRidiciZnak(std::string_view jmeno)
{
    // Every control character changes when it is shown, and nothing else does.
    return kUkazani(jmeno) != jmeno;
}

std::string kUkazani(std::string_view jmeno)
{
    std::string vysledek;
    while (!jmeno.empty()) {
        const std::size_t delka = delkaZnaku(jmeno);
        vysledek.append(jeRidici(jmeno) ? "?" : jmeno.substr(0, delka));
        jmeno.remove_prefix(delka);
    }
    return vysledek;
}

std::size_t Dekoder::neprevzatychBajtu() const
{
    // Text converted from UTF-16 took two bytes for each of its units. Counted without
    // allocating, since the run may end because memory ran out.
    std::size_t jednotek = 0;
    for (std::string_view zbytek = prevedeny; !zbytek.empty();) {
        const auto [znak, delka] = znakUtf8(zbytek);
        jednotek += znak < 0x10000 ? 1 : 2;
        zbytek.remove_prefix(delka);
    }
    return surove.size() + 2 * jednotek;
}

bool mineneUtf8(std::string_view radka, std::string_view strankou)
{
    if (!slova(radka).smisene) {
        return true;
    }
    const Slova vCodePage = slova(strankou);
    return vCodePage.smisene || vCodePage.neznaky;
}

Dekoder::Dekoder(Prevod prevod, bool utf8) : zeStranky(std::move(prevod)), strankaUtf8(utf8)
{
}

void Dekoder::pridej(std::string_view bajty)
{
    if (!vstupSkoncil) {
        surove.append(bajty);
    }
}

void Dekoder::skonci()
{
    vstupSkoncil = true;
}

bool Dekoder::vycerpano() const
{
    return vstupSkoncil && surove.empty() && prevedeny.empty();
}

void Dekoder::prevedUtf16()
{
    std::u16string jednotky;
    std::size_t bajtu = 0;
    for (; bajtu + 1 < surove.size(); bajtu += 2) {
        jednotky.push_back(jednotka(surove[bajtu], surove[bajtu + 1], *ulozeni));
    }
    const std::size_t ctrlZ16 = jednotky.find(char16_t{ctrlZ});
    if (ctrlZ16 != std::u16string::npos) {
        jednotky.erase(ctrlZ16);
        vstupSkoncil = true;
    }
    if (!vstupSkoncil && !jednotky.empty() && jednotky.back() >= 0xD800 &&
        jednotky.back() <= 0xDBFF) {
        jednotky.pop_back();
        bajtu -= 2;
    }
    // At the end a lone byte is half of a unit, no character.
    surove.erase(0, vstupSkoncil ? surove.size() : bajtu);
    prevedeny += zUtf16(jednotky);
}

std::optional<std::string> Dekoder::vezmi(std::string& text) const
{
    std::size_t delka = text.find('\n');
    if (delka != std::string::npos) {
        ++delka;
    } else if (text.size() >= kus) {
        delka = kus - neuplnyKonec(text.substr(0, kus));
    } else if (vstupSkoncil && !text.empty()) {
        delka = text.size();
    } else {
        return std::nullopt;
    }
    std::string radka = text.substr(0, delka);
    text.erase(0, delka);
    return radka;
}

std::optional<std::string> Dekoder::dalsi()
{
    if (!ulozeni) {
        if (!vstupSkoncil && muzeBytZnacka(surove)) {
            return std::nullopt;
        }
        const Znacka znacka = ctiZnacku(surove);
        surove.erase(0, znacka.delka);
        ulozeni = znacka.ulozeni;
    }
    if (*ulozeni == Ulozeni::utf16le || *ulozeni == Ulozeni::utf16be) {
        prevedUtf16();
        return vezmi(prevedeny);
    }
    const std::size_t ctrlZ8 = surove.find(ctrlZ);
    if (ctrlZ8 != std::string::npos) {
        surove.erase(ctrlZ8);
        vstupSkoncil = true;
    }
    std::optional<std::string> radka = vezmi(surove);
    if (!radka || *ulozeni == Ulozeni::utf8) {
        return radka;
    }
    const bool ascii =
        std::all_of(radka->begin(), radka->end(), [](char bajt) { return (bajt & 0x80) == 0; });
    if (ascii) {
        return radka;
    }
    if (jeUtf8(*radka) && (strankaUtf8 || mineneUtf8(*radka, zeStranky(*radka)))) {
        return radka;
    }
    return zeStranky(*radka);
}

} // namespace kodovani
