// The platform-free rules of text: see kodovani.h.
#include "kodovani.h"

#include "pisma.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <tuple>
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

// The letters of the Czech and Slovak alphabets beyond ASCII, small and capital
// (a with acute and with diaeresis, c with caron, ...).
constexpr std::u32string_view ceskeMale = U"\u00E1\u00E4\u010D\u010F\u00E9\u011B\u00ED\u013A\u013E"
                                          U"\u0148\u00F3\u00F4\u0155\u0159\u0161\u0165\u00FA"
                                          U"\u016F\u00FD\u017E";
constexpr std::u32string_view ceskeVelke = U"\u00C1\u00C4\u010C\u010E\u00C9\u011A\u00CD\u0139\u013D"
                                           U"\u0147\u00D3\u00D4\u0154\u0158\u0160\u0164\u00DA"
                                           U"\u016E\u00DD\u017D";

// Returns the section of the table of characters that a character lies in.
const pisma::Usek& usek(char32_t znak)
{
    const auto* const dalsi =
        std::upper_bound(pisma::useky.begin(), pisma::useky.end(), znak,
                         [](char32_t hledany, const pisma::Usek& u) { return hledany < u.od; });
    return *(dalsi - 1);
}

// Tells whether a character has its bit in a set of characters from U+0000 on.
template <std::size_t N> bool maBit(const std::array<std::uint64_t, N>& bity, char32_t znak)
{
    return znak < N * 64 && (bity[znak / 64] >> (znak % 64) & 1) != 0;
}

// Returns the letter that a Latin letter and a combining mark compose, or 0.
char32_t slozene(char32_t zaklad, char32_t znamenko)
{
    const auto* const slozeni =
        std::lower_bound(pisma::slozeni.begin(), pisma::slozeni.end(), std::pair(zaklad, znamenko),
                         [](const pisma::Slozeni& s, const std::pair<char32_t, char32_t>& hledane) {
                             return std::pair(s.zaklad, s.znamenko) < hledane;
                         });
    return slozeni != pisma::slozeni.end() && slozeni->zaklad == zaklad &&
                   slozeni->znamenko == znamenko
               ? slozeni->vysledek
               : 0;
}

// The flaws of a reading of a line, for the plausibility of each reading (fewer is
// better): characters that have no place in a name (signs and controls beyond ASCII,
// letters of no script, combining marks after no letter that they compose with) and
// words whose letters are neither all small, all capital nor Title case, which count
// alike and first; then letters and marks outside the Czech and Slovak alphabets;
// then words that mix scripts that no word joins.
struct Vady {
    int nemozne = 0;
    int velikost = 0;
    int cizi = 0;
    int smisene = 0;

    bool operator<(const Vady& jine) const
    {
        return std::tuple(nemozne + velikost, cizi, smisene) <
               std::tuple(jine.nemozne + jine.velikost, jine.cizi, jine.smisene);
    }
};

// The letters of one word (a run of letters and marks) as far as the reading has come.
class Slovo {
  public:
    // Adds a letter of the script.
    void pismeno(char32_t znak, std::uint8_t pismo, Vady& vady)
    {
        const bool spolecne = pismo == pisma::latinka || pismo == pisma::cjk;
        smisene =
            smisene || (spolecne ? jine != 0 : latinkaNeboCjk || (jine != 0 && jine != pismo));
        latinkaNeboCjk = latinkaNeboCjk || spolecne;
        jine = spolecne ? jine : pismo;
        zaklad = znak;
        zakladPismo = pismo;
        const bool ceske = znak < 0x80 || ceskeMale.find(znak) != std::u32string_view::npos ||
                           ceskeVelke.find(znak) != std::u32string_view::npos;
        vady.cizi += ceske ? 0 : 1;
        const bool velke = maBit(pisma::velka, znak);
        const bool male = maBit(pisma::mala, znak);
        if (!velke && !male) {
            return;
        }
        if (!prvniVelke) {
            prvniVelke = velke;
        } else {
            dalsiVelke = dalsiVelke || velke;
            dalsiMale = dalsiMale || male;
        }
    }

    // Adds a combining mark of the script (0: of none); it must follow a letter that
    // it combines with.
    void znamenko(char32_t znak, std::uint8_t pismo, Vady& vady)
    {
        ++vady.cizi;
        if (zaklad != 0 && pismo == 0 && zakladPismo == pisma::latinka) {
            zaklad = slozene(zaklad, znak);
        }
        if (zaklad == 0 || (pismo != 0 && pismo != zakladPismo)) {
            ++vady.nemozne;
        }
    }

    // Ends the word and counts its flaws.
    void skonci(Vady& vady)
    {
        vady.smisene += smisene ? 1 : 0;
        vady.velikost += (dalsiVelke && dalsiMale) || (prvniVelke == false && dalsiVelke) ? 1 : 0;
        *this = Slovo();
    }

  private:
    bool latinkaNeboCjk = false;
    std::uint8_t jine = 0;
    bool smisene = false;
    std::optional<bool> prvniVelke;
    bool dalsiVelke = false;
    bool dalsiMale = false;
    char32_t zaklad = 0;
    std::uint8_t zakladPismo = 0;
};

// Returns the flaws of a reading (UTF-8 text).
Vady vady(std::string_view text)
{
    Vady vysledek;
    Slovo slovo;
    while (!text.empty()) {
        const auto [znak, delka] = znakUtf8(text);
        text.remove_prefix(delka);
        const pisma::Usek& u = usek(znak);
        if (u.druh == pisma::pismeno) {
            slovo.pismeno(znak, u.pismo, vysledek);
        } else if (u.druh == pisma::znamenko) {
            slovo.znamenko(znak, u.pismo, vysledek);
        } else {
            slovo.skonci(vysledek);
            vysledek.nemozne += u.druh == pisma::znak ? 1 : 0;
        }
    }
    slovo.skonci(vysledek);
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
    for (; !jmeno.empty(); jmeno.remove_prefix(delkaZnaku(jmeno))) {
        if (jeRidici(jmeno)) {
            return true;
        }
    }
    return false;
}

std::string kUkazani(std::string_view text)
{
    std::string vysledek;
    while (!text.empty()) {
        const std::size_t delka = delkaZnaku(text);
        const bool zadnyZnak = delka == 1 && static_cast<unsigned char>(text.front()) >= 0x80;
        vysledek.append(zadnyZnak || jeRidici(text) ? "?" : text.substr(0, delka));
        text.remove_prefix(delka);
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

std::size_t nejverohodnejsi(const std::vector<std::string>& cteni)
{
    std::size_t nejlepsi = 0;
    Vady nejmene;
    for (std::size_t i = 0; i < cteni.size(); ++i) {
        const Vady tohoCteni = vady(cteni[i]);
        if (i == 0 || tohoCteni < nejmene) {
            nejlepsi = i;
            nejmene = tohoCteni;
        }
    }
    return nejlepsi;
}

Dekoder::Dekoder(std::vector<Prevod> stranky) : zeStranek(std::move(stranky))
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

std::optional<std::size_t> Dekoder::delkaKusu(std::string_view text) const
{
    const std::size_t konec = text.find('\n');
    if (konec < kus) {
        return konec + 1;
    }
    if (text.size() >= kus) {
        return kus - neuplnyKonec(text.substr(0, kus));
    }
    if (vstupSkoncil && !text.empty()) {
        return text.size();
    }
    return std::nullopt;
}

bool Dekoder::zvolCteni(std::size_t prvni)
{
    const std::size_t konec = surove.find('\n');
    const std::string_view radka =
        std::string_view(surove).substr(0, konec == std::string::npos ? surove.size() : konec + 1);
    // Without white space before it, npos + 1 is 0: the word starts the bytes.
    const std::size_t od = radka.find_last_of(" \t\n\v\f\r", prvni) + 1;
    if (konec == std::string::npos && !vstupSkoncil && radka.size() <= od + kus) {
        return false;
    }
    // A full window may cut its last letter, whatever follows: more of the word, a
    // line end or the end of the input.
    std::string_view dal = radka.substr(od, kus);
    if (radka.size() >= od + kus) {
        dal.remove_suffix(neuplnyKonec(dal));
    }
    // A word that began in a piece handed on before begins with its ASCII there.
    const std::string okno = (od == 0 ? zacatekSlova : std::string()) + std::string(dal);
    std::vector<std::string> cteniOkna;
    std::vector<std::size_t> ktera;
    if (jeUtf8(okno)) {
        cteniOkna.emplace_back(okno);
        ktera.push_back(0);
    }
    for (std::size_t i = 0; i < zeStranek.size(); ++i) {
        cteniOkna.push_back(zeStranek[i](okno));
        ktera.push_back(i + 1);
    }
    cteni = ktera.empty() ? 0 : ktera[nejverohodnejsi(cteniOkna)];
    return true;
}

std::optional<std::string> Dekoder::dalsi()
{
    if (!ulozeni) {
        // Without a mark, the first two bytes tell UTF-16 (as cmd /u writes it).
        if (!vstupSkoncil && (muzeBytZnacka(surove) || surove.size() < 2)) {
            return std::nullopt;
        }
        const Znacka znacka = ctiZnacku(surove);
        surove.erase(0, znacka.delka);
        ulozeni = znacka.delka != 0 ? znacka.ulozeni : utf16BezZnacky(surove);
    }
    const bool utf16 = *ulozeni == Ulozeni::utf16le || *ulozeni == Ulozeni::utf16be;
    if (utf16) {
        prevedUtf16();
    } else {
        const std::size_t ctrlZ8 = surove.find(ctrlZ);
        if (ctrlZ8 != std::string::npos) {
            surove.erase(ctrlZ8);
            vstupSkoncil = true;
        }
    }
    std::string& text = utf16 ? prevedeny : surove;
    const std::optional<std::size_t> delka = delkaKusu(text);
    if (!delka) {
        return std::nullopt;
    }
    if (*ulozeni == Ulozeni::bajty && !cteni) {
        const std::string_view dal = std::string_view(text).substr(0, *delka);
        const auto* const prvni =
            std::find_if(dal.begin(), dal.end(), [](char bajt) { return (bajt & 0x80) != 0; });
        if (prvni != dal.end() &&
            !zvolCteni(static_cast<std::size_t>(std::distance(dal.begin(), prvni)))) {
            return std::nullopt;
        }
    }
    std::string dil = text.substr(0, *delka);
    text.erase(0, *delka);
    if (!cteni) {
        const std::size_t mezera = dil.find_last_of(" \t\n\v\f\r");
        zacatekSlova = mezera == std::string::npos ? zacatekSlova + dil : dil.substr(mezera + 1);
        zacatekSlova.erase(0, zacatekSlova.size() - std::min(zacatekSlova.size(), kus));
    }
    const bool konecRadky = dil.back() == '\n';
    if (cteni && *cteni > 0) {
        dil = zeStranek[*cteni - 1](dil);
    }
    if (konecRadky) {
        cteni.reset();
        zacatekSlova.clear();
    }
    return dil;
}

} // namespace kodovani
