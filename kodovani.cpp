// The platform-free rules of text: see kodovani.h.
#include "kodovani.h"

#include "cestina.h"
#include "pisma.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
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

// The capital letters of the Czech and Slovak alphabets beyond ASCII, in the order
// of the small ones in the model (A with acute, with diaeresis, C with caron, ...).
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

// Returns the number of a letter in the model of Czech and Slovak (either case), or 0
// for a letter outside their alphabets.
std::size_t cisloPismena(char32_t znak)
{
    constexpr std::size_t ascii = 26;
    if ((znak | 0x20) >= U'a' && (znak | 0x20) <= U'z') {
        return (znak | 0x20) - U'a' + 1;
    }
    const std::u32string_view ceskeMale = cestina::pismena.substr(ascii);
    const std::size_t male = ceskeMale.find(znak);
    const std::size_t velke = ceskeVelke.find(znak);
    if (male != std::u32string_view::npos) {
        return ascii + 1 + male;
    }
    return velke != std::u32string_view::npos ? ascii + 1 + velke : 0;
}

// Returns what the model says a letter of it (0: the end of the word) costs after the
// two before it (0, 0 before the first letter; 0 and the first before the second).
long cenaPismena(std::size_t predPredchozim, std::size_t predchozi, std::size_t cislo)
{
    const std::size_t dvojice = predPredchozim * cestina::znaku + predchozi;
    const std::size_t konec = cestina::zacatky[dvojice + 1];
    for (std::size_t i = cestina::zacatky[dvojice]; i < konec && cestina::znaky[i] <= cislo; ++i) {
        if (cestina::znaky[i] == cislo) {
            return cestina::ceny[i];
        }
    }
    return cestina::zbytek[dvojice] + cestina::pary[predchozi * cestina::znaku + cislo];
}

// What the parts of a reading cost, in parts of a bit of how unlikely the reading is
// as something that a Czech or Slovak user writes; a letter of the Czech and Slovak
// alphabets costs what the model says of it after the two before it.
struct Ceny {
    // A letter outside the alphabets (of any script), or a mark that makes one; in
    // the reading of the bytes as UTF-8 less, since code-page text is rarely
    // well-formed UTF-8 by chance, and such a letter may then be of any language.
    static constexpr long cizi = 34 * cestina::dilu;
    static constexpr long ciziUtf8 = 16 * cestina::dilu;
    // A sign that people type in names, where signs stand; the ellipsis more, which
    // no key types and whose byte in 1250 is that of a common word end in 852 (u
    // with a ring, of the genitive plural).
    static constexpr long znak = 5 * cestina::dilu;
    static constexpr long vypustka = 7 * cestina::dilu;
    // What has no place in a name: a sign anywhere else, any other sign or digit
    // beyond ASCII, a control, a letter of no script, a mark after no letter that it
    // composes with; a word that mixes scripts, or small and capital letters.
    static constexpr long vada = 40 * cestina::dilu;
    // More for a reading in a code page other than the source's own.
    static constexpr long cizimStranky = 2 * cestina::dilu;
    // Less for each letter of two bytes (Latin, Greek, Cyrillic and the like) in the
    // reading as UTF-8.
    static constexpr long utf8 = 11 * cestina::dilu;
};

// The signs that people type in names, each where it stands in a name: touching no
// letter, as by a number (euro, section, multiplication, plus-minus, copyright);
// the degree sign after a number, or touching no letter; before a word, not after
// letters (the opening quotation marks); after a word, not before letters (trade
// mark, registered, ellipsis, the closing quotation marks); anywhere (the
// apostrophe); between parts, not between a letter and a small one (the dashes);
// between parts that a digit ends or begins, not inside a word (the middle dot); by
// a number (the superscripts and fractions of Latin-1); and the micro sign after a
// number, before the letters of a unit.
constexpr std::u32string_view uCisla = U"\u20AC\u00A7\u00D7\u00B1\u00A9";
constexpr std::u32string_view predSlovem = U"\u201E\u201A";
constexpr std::u32string_view zaSlovem = U"\u2122\u00AE\u2026\u201C\u2018";
constexpr char32_t apostrof = 0x2019;
constexpr std::u32string_view pomlcky = U"\u2013\u2014";
constexpr std::u32string_view mocniny = U"\u00B9\u00B2\u00B3\u00BC\u00BD\u00BE";
constexpr char32_t stupen = 0x00B0;
constexpr char32_t tecka = 0x00B7;
constexpr char32_t mikro = 0x00B5;
constexpr char32_t vypustka = 0x2026;

// What stands on either side of a sign: a letter, a digit, or something else.
struct Okoli {
    bool pismenoPred = false;
    bool cislicePred = false;
    bool pismenoZa = false;
    bool maleZa = false;
    bool cisliceZa = false;
};

// Tells whether a sign or a digit beyond ASCII stands where it may in a name; any
// other has no place there.
bool naMiste(char32_t znak, const Okoli& o)
{
    const auto ma = [znak](std::u32string_view znaky) {
        return znaky.find(znak) != std::u32string_view::npos;
    };
    const bool bezPismen = !o.pismenoPred && !o.pismenoZa;
    return znak == apostrof || (ma(pomlcky) && !(o.pismenoPred && o.maleZa)) ||
           (ma(uCisla) && bezPismen) ||
           (znak == stupen && !o.pismenoPred && (o.cisliceZa || o.cislicePred || !o.pismenoZa)) ||
           (ma(predSlovem) && !o.pismenoPred) || (ma(zaSlovem) && !o.pismenoZa) ||
           (znak == tecka && (o.cislicePred || o.cisliceZa) && !(o.pismenoPred && o.pismenoZa)) ||
           (ma(mocniny) && (o.cislicePred || o.cisliceZa || bezPismen)) ||
           (znak == mikro && o.cislicePred);
}

// The letters of one word (a run of letters and marks) as far as the reading has come.
class Slovo {
  public:
    // What a letter outside the alphabets costs in the reading.
    explicit Slovo(long cenaCizi) : cizi(cenaCizi)
    {
    }

    // Adds a letter of the script and returns its cost.
    long pismeno(char32_t znak, std::uint8_t pismo)
    {
        const bool spolecne = pismo == pisma::latinka || pismo == pisma::cjk;
        smisene =
            smisene || (spolecne ? jine != 0 : latinkaNeboCjk || (jine != 0 && jine != pismo));
        latinkaNeboCjk = latinkaNeboCjk || spolecne;
        jine = spolecne ? jine : pismo;
        zaklad = znak;
        zakladPismo = pismo;
        const bool velke = maBit(pisma::velka, znak);
        const bool male = maBit(pisma::mala, znak);
        if (velke || male) {
            if (!maPrvni) {
                maPrvni = true;
                prvniVelke = velke;
            } else {
                dalsiVelke = dalsiVelke || velke;
                dalsiMale = dalsiMale || male;
            }
        }
        const std::size_t cislo = cisloPismena(znak);
        // A letter outside the model parts the letters of the model around it, as
        // the ends of a word would.
        // Latin beyond Latin-1 and Extended-A (but for Romanian s and t with comma)
        // is rare in any language: UTF-8 makes it no likelier.
        const bool bezne =
            pismo != pisma::latinka || znak < 0x180 || (znak >= 0x218 && znak <= 0x21B);
        long cena = bezne ? cizi : Ceny::cizi;
        if (cislo == 0) {
            cena += konecUseku();
        } else {
            cena = cenaPismena(predPredchozim, predchozi, cislo);
        }
        predPredchozim = cislo == 0 ? 0 : predchozi;
        predchozi = cislo;
        return cena;
    }

    // Adds a combining mark of the script (0: of none) and returns its cost; it must
    // follow a letter that it combines with.
    long znamenko(char32_t znak, std::uint8_t pismo)
    {
        if (zaklad != 0 && pismo == 0 && zakladPismo == pisma::latinka) {
            zaklad = slozene(zaklad, znak);
        }
        const long konec = konecUseku();
        predchozi = 0;
        predPredchozim = 0;
        return konec + (zaklad == 0 || (pismo != 0 && pismo != zakladPismo) ? Ceny::vada : cizi);
    }

    // Ends the word and returns the cost of its end and of its flaws.
    long skonci()
    {
        const bool velikost = (dalsiVelke && dalsiMale) || (!prvniVelke && dalsiVelke);
        const long cena = konecUseku() + (smisene ? Ceny::vada : 0) + (velikost ? Ceny::vada : 0);
        *this = Slovo(cizi);
        return cena;
    }

  private:
    // Returns the cost of the end of a word after the letter before.
    long konecUseku() const
    {
        return predchozi == 0 ? 0 : cenaPismena(predPredchozim, predchozi, 0);
    }

    long cizi;
    bool latinkaNeboCjk = false;
    std::uint8_t jine = 0;
    bool smisene = false;
    // Whether the word has a letter of case yet, and whether that was capital.
    bool maPrvni = false;
    bool prvniVelke = false;
    bool dalsiVelke = false;
    bool dalsiMale = false;
    char32_t zaklad = 0;
    std::uint8_t zakladPismo = 0;
    // The numbers of the letter before and of the one before it in the model; 0 at
    // the start of the word and after a letter or mark outside it.
    std::size_t predchozi = 0;
    std::size_t predPredchozim = 0;
};

// Tells whether a character that the table calls neutral is so in a name: ASCII
// and the joiners of Indic and Persian words are; digits and fractions beyond
// ASCII stand only where signs do.
bool neutralni(char32_t znak)
{
    return znak < 0x80 || znak == 0x200C || znak == 0x200D;
}

// Tells whether a character is an ASCII digit.
bool cislice(char32_t znak)
{
    return znak >= U'0' && znak <= U'9';
}

// Returns what stands around a sign: before it (as poPismenu and poCislici say) and
// at the start of the text after it.
Okoli okoli(bool poPismenu, bool poCislici, std::string_view za)
{
    const char32_t dalsi = za.empty() ? 0 : znakUtf8(za).first;
    return {poPismenu, poCislici, !za.empty() && usek(dalsi).druh == pisma::pismeno,
            maBit(pisma::mala, dalsi), cislice(dalsi)};
}

// Returns what a sign or a digit beyond ASCII costs in a reading that has a letter or
// a digit, as naSvem says whether it stands where it may.
long cenaZnaku(char32_t znak, bool naSvem)
{
    if (!naSvem) {
        return Ceny::vada;
    }
    return znak == vypustka ? Ceny::vypustka : Ceny::znak;
}

// Returns what a reading (UTF-8 text) costs; one that the line's bytes are in UTF-8
// costs less for each of its letters of two bytes.
long cenaCteni(std::string_view text, bool utf8)
{
    long vysledek = 0;
    Slovo slovo(utf8 ? Ceny::ciziUtf8 : Ceny::cizi);
    bool poPismenu = false;
    bool poCislici = false;
    bool vJednotce = false;
    // Whether the reading holds a letter or a digit; its signs, and what they cost
    // if it does.
    bool jmeno = false;
    long znaku = 0;
    long cenaZnakuVeJmenu = 0;
    while (!text.empty()) {
        const auto [znak, delka] = znakUtf8(text);
        text.remove_prefix(delka);
        const pisma::Usek& u = usek(znak);
        const bool pismeno = u.druh == pisma::pismeno;
        vysledek -= utf8 && delka == 2 && pismeno ? Ceny::utf8 : 0;
        // The letters of a unit after the micro sign (5µm) are no word.
        vJednotce = vJednotce && znak < 0x80 && pismeno;
        if (vJednotce) {
            continue;
        }
        if (pismeno) {
            vysledek += slovo.pismeno(znak, u.pismo);
        } else if (u.druh == pisma::znamenko) {
            vysledek += slovo.znamenko(znak, u.pismo);
        } else {
            vysledek += slovo.skonci();
        }
        if (u.druh == pisma::znak || (u.druh == pisma::neutralni && !neutralni(znak))) {
            const bool naSvem = naMiste(znak, okoli(poPismenu, poCislici, text));
            ++znaku;
            cenaZnakuVeJmenu += cenaZnaku(znak, naSvem);
            vJednotce = znak == mikro && naSvem;
        }
        jmeno = jmeno || pismeno || cislice(znak);
        poPismenu = pismeno || u.druh == pisma::znamenko;
        poCislici = cislice(znak);
    }
    // Signs alone make no name.
    vysledek += jmeno ? cenaZnakuVeJmenu : znaku * Ceny::vada;
    return vysledek + slovo.skonci();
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
    // Text in a code page or in UTF-8 holds no NUL and no U+0001.
    const auto vyssi = [](char bajt) { return bajt == '\0' || bajt == '\1'; };
    if (zacatek[0] != '\0' && vyssi(zacatek[1])) {
        return Ulozeni::utf16le;
    }
    if (vyssi(zacatek[0]) && zacatek[1] != '\0') {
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

long cenaSlova(std::string_view slovo)
{
    long cena = 0;
    std::size_t predPredchozim = 0;
    std::size_t predchozi = 0;
    while (!slovo.empty()) {
        const auto [znak, delka] = znakUtf8(slovo);
        slovo.remove_prefix(delka);
        const std::size_t cislo = cisloPismena(znak);
        cena += cenaPismena(predPredchozim, predchozi, cislo);
        predPredchozim = predchozi;
        predchozi = cislo;
    }
    return cena + cenaPismena(predPredchozim, predchozi, 0);
}

std::size_t nejverohodnejsi(const std::vector<std::string>& cteni, bool prvniUtf8)
{
    std::size_t nejlepsi = 0;
    long nejmene = 0;
    // The readings in pages other than the source's own come after it.
    const std::size_t vlastni = prvniUtf8 ? 1 : 0;
    for (std::size_t i = 0; i < cteni.size(); ++i) {
        const long tohoCteni =
            cenaCteni(cteni[i], prvniUtf8 && i == 0) + (i > vlastni ? Ceny::cizimStranky : 0);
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
    // The line without its line feed: what follows it changes nothing.
    const std::size_t konec = surove.find('\n');
    const std::string_view radka = std::string_view(surove).substr(0, konec);
    // Without white space before it, npos + 1 is 0: the word starts the bytes.
    const std::size_t od = radka.find_last_of(" \t\v\f\r", prvni) + 1;
    if (konec == std::string::npos && !vstupSkoncil && radka.size() < od + kus) {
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
    cteni = ktera.empty() ? 0 : ktera[nejverohodnejsi(cteniOkna, ktera.front() == 0)];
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
