// How the decoder of redirected answers reads the words of a Czech dictionary (the
// word list of hunspell-cs): every word in lower case, in Title case and in UPPER
// case, encoded by iconv as UTF-8, cp1250 and cp852, each word a line, read as a disk
// file does on a Czech Windows (the ANSI page 1250 first, then the OEM page 852) and
// as a pipe in a console at 852 (852 first). Also every word joined to a Greek or a
// Cyrillic letter, in UTF-8. A word may come out as another only where that is a
// word of the list in the same case, or where the source's own code page reads it
// as Czech letters too (852 výsledky as a file is věsledky): that tie goes to the
// source, as the guide says. Lower case and Title case come out right where the
// encoding is the source's own. Prints the misread words of each combination.
//
//   slovnik_test [word list, /usr/share/hunspell/cs_CZ.dic by default]
//
// Without the word list it says so and is skipped.
#include "../kodovani.h"

#include <iconv.h>

#include <array>
#include <clocale>
#include <cstdint>
#include <cwctype>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <numeric>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace {

// Converts text from one encoding to another with iconv; nothing where some
// character has no place in the target.
class Iconv {
  public:
    Iconv(const char* z, const char* na) : popis(iconv_open(na, z))
    {
        if (reinterpret_cast<std::intptr_t>(popis) == -1) {
            throw std::runtime_error(std::string("iconv knows no ") + z + " or " + na);
        }
    }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;
    ~Iconv()
    {
        iconv_close(popis);
    }

    // Returns the text converted, or false where it cannot be.
    bool preved(std::string_view text, std::string& vysledek) const
    {
        vysledek.assign(text.size() * 4 + 4, '\0');
        std::string vstup(text);
        char* z = vstup.data();
        std::size_t zbyva = vstup.size();
        char* na = vysledek.data();
        std::size_t misto = vysledek.size();
        iconv(popis, nullptr, nullptr, nullptr, nullptr);
        if (iconv(popis, &z, &zbyva, &na, &misto) == static_cast<std::size_t>(-1)) {
            return false;
        }
        vysledek.resize(vysledek.size() - misto);
        return true;
    }

  private:
    iconv_t popis;
};

// Reads a single-byte code page into UTF-8 as Windows does, a byte that the page
// leaves undefined as the control of the same number.
class Stranka {
  public:
    explicit Stranka(const char* jmeno)
    {
        const Iconv iconv(jmeno, "UTF-8");
        for (int bajt = 0; bajt < 256; ++bajt) {
            std::string znak;
            if (!iconv.preved(std::string(1, static_cast<char>(bajt)), znak)) {
                znak = kodovani::zUtf16(std::u16string(1, static_cast<char16_t>(bajt)));
            }
            znaky[static_cast<std::size_t>(bajt)] = znak;
        }
    }

    // Returns the bytes read in the page.
    std::string operator()(std::string_view bajty) const
    {
        std::string vysledek;
        for (const char bajt : bajty) {
            vysledek += znaky[static_cast<unsigned char>(bajt)];
        }
        return vysledek;
    }

  private:
    std::array<std::string, 256> znaky;
};

// Returns UTF-8 text in lower case, Title case or UPPER case.
enum class Tvar { male, titulek, velke };
std::string tvar(std::string_view slovo, Tvar jak, const Iconv& doUtf32, const Iconv& zUtf32)
{
    std::string utf32;
    doUtf32.preved(slovo, utf32);
    for (std::size_t i = 0; i + 4 <= utf32.size(); i += 4) {
        char32_t znak = 0;
        for (std::size_t b = 0; b < 4; ++b) {
            znak |= static_cast<char32_t>(static_cast<unsigned char>(utf32[i + b])) << (8 * b);
        }
        const bool velke = jak == Tvar::velke || (jak == Tvar::titulek && i == 0);
        const auto siroky = static_cast<std::wint_t>(znak);
        znak = static_cast<char32_t>(velke ? std::towupper(siroky) : std::towlower(siroky));
        for (std::size_t b = 0; b < 4; ++b) {
            utf32[i + b] = static_cast<char>(znak >> (8 * b) & 0xFF);
        }
    }
    std::string vysledek;
    zUtf32.preved(utf32, vysledek);
    return vysledek;
}

// Counts the characters of UTF-8 text that are neither ASCII nor letters of the Czech
// and Slovak alphabets.
int cizich(std::string_view text)
{
    static const std::string_view pismena = "áäčďéěíĺľňóôŕřšťúůýžÁÄČĎÉĚÍĹĽŇÓÔŔŘŠŤÚŮÝŽ";
    int pocet = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t delka = kodovani::delkaZnaku(text.substr(i));
        const bool ascii = static_cast<unsigned char>(text[i]) < 0x80;
        pocet +=
            ascii || (delka > 1 && pismena.find(text.substr(i, delka)) != std::string_view::npos)
                ? 0
                : 1;
        i += delka;
    }
    return pocet;
}

// Feeds the lines to a decoder with the code pages, in reads of about 4096 bytes as
// the program reads, and returns the lines it gives, without their line feeds.
std::vector<std::string> precti(const std::vector<std::string>& radky, const Stranka& prvni,
                                const Stranka& druha)
{
    kodovani::Dekoder dekoder({[&prvni](std::string_view text) { return prvni(text); },
                               [&druha](std::string_view text) { return druha(text); }});
    std::vector<std::string> vysledek(1);
    const auto vyber = [&] {
        while (auto kus = dekoder.dalsi()) {
            vysledek.back() += *kus;
            if (vysledek.back().back() == '\n') {
                vysledek.back().pop_back();
                vysledek.emplace_back();
            }
        }
    };
    std::string cteni;
    for (const std::string& radka : radky) {
        cteni += radka + "\n";
        if (cteni.size() >= 4096) {
            dekoder.pridej(cteni);
            cteni.clear();
            vyber();
        }
    }
    dekoder.pridej(cteni);
    dekoder.skonci();
    vyber();
    vysledek.pop_back();
    return vysledek;
}

// The words of one case form, as the list gives them and as the set of all of them.
struct Slova {
    std::vector<std::string> seznam;
    std::unordered_set<std::string> vsechna;
};

// The case forms, each with its name.
constexpr std::array<std::pair<Tvar, std::string_view>, 3> tvary{
    {{Tvar::male, "lower"}, {Tvar::titulek, "Title"}, {Tvar::velke, "UPPER"}}};

// Reads the word list (a count, then a word a line with its flags after a slash) in
// every case form.
std::map<Tvar, Slova> nacti(std::istream& seznam)
{
    const Iconv doUtf32("UTF-8", "UTF-32LE");
    const Iconv zUtf32("UTF-32LE", "UTF-8");
    std::map<Tvar, Slova> slova;
    std::string radka;
    std::getline(seznam, radka);
    while (std::getline(seznam, radka)) {
        const std::string slovo = radka.substr(0, radka.find('/'));
        for (const auto& [t, jmeno] : tvary) {
            Slova& s = slova[t];
            const std::string tohoTvaru = tvar(slovo, t, doUtf32, zUtf32);
            if (!slovo.empty() && s.vsechna.insert(tohoTvaru).second) {
                s.seznam.push_back(tohoTvaru);
            }
        }
    }
    return slova;
}

// Where the answers come from: its name and its code pages, the first its own.
struct Zdroj {
    std::string_view jmeno;
    const Stranka* prvni;
    const Stranka* druha;
};

// An encoding, as iconv names it, and its code page (none for UTF-8).
struct Kodovani {
    const char* jmeno;
    const Stranka* stranka;
};

// Prints the misread words of the list in one case form and encoding, read from the
// source, and returns how many of them break the rule.
int zmer(const Slova& s, std::string_view jmenoTvaru, bool jenSpravne, const Kodovani& k,
         const Zdroj& z)
{
    const Iconv zakoduj("UTF-8", k.jmeno);
    std::vector<std::string> radky;
    std::vector<const std::string*> puvodni;
    std::string bajty;
    for (const std::string& slovo : s.seznam) {
        if (zakoduj.preved(slovo, bajty)) {
            radky.push_back(bajty);
            puvodni.push_back(&slovo);
        }
    }
    const std::vector<std::string> prectene = precti(radky, *z.prvni, *z.druha);
    // The source reads the encoding first (else the encoding is foreign to it).
    const bool vlastni = k.stranka == nullptr || k.stranka == z.prvni;
    // The words read as another word of the list, with fewer characters outside the
    // Czech and Slovak alphabets than they have, or (in an encoding foreign to the
    // source) as the source's page reads them, with no more such characters.
    int jakoSlovo = 0;
    int ceskeji = 0;
    int strankouZdroje = 0;
    int ceskychSpatne = 0;
    std::vector<std::string> spatne;
    for (std::size_t i = 0; i < radky.size(); ++i) {
        const std::string& slovo = *puvodni[i];
        const std::string ctene = i < prectene.size() ? prectene[i] : "(nothing)";
        if (ctene == slovo) {
            continue;
        }
        ceskychSpatne += cizich(slovo) == 0 ? 1 : 0;
        if (s.vsechna.count(ctene) != 0) {
            ++jakoSlovo;
        } else if (cizich(ctene) < cizich(slovo)) {
            ++ceskeji;
        } else if (!vlastni && cizich(ctene) <= cizich(slovo) && ctene == (*z.prvni)(radky[i])) {
            ++strankouZdroje;
        } else {
            spatne.push_back(slovo);
            spatne.back() += " as ";
            spatne.back() += ctene;
        }
    }
    const auto spatnych = static_cast<int>(spatne.size());
    const std::string co = std::string(jmenoTvaru) + ' ' + k.jmeno + ' ' + std::string(z.jmeno);
    std::cout << co << ": " << radky.size() << " words, "
              << jakoSlovo + ceskeji + strankouZdroje + spatnych << " misread (" << ceskychSpatne
              << " of the Czech and Slovak alphabets; " << jakoSlovo << " as another word, "
              << ceskeji << " with fewer letters of other languages, " << strankouZdroje
              << " as the source's page reads them)\n";
    if (jenSpravne && vlastni && ceskychSpatne != 0) {
        std::cout << "FAILED: words of the Czech and Slovak alphabets must read right in " << co
                  << '\n';
    }
    for (std::size_t i = 0; i < spatne.size() && i < 20; ++i) {
        std::cout << "FAILED: " << co << ": " << spatne[i] << '\n';
    }
    return spatnych + (jenSpravne && vlastni && ceskychSpatne != 0 ? 1 : 0);
}

// Prints how many of the names that join each word to Greek or Cyrillic letters
// (word_μ, Σ_word, word_ж and wordγ in turn), saved as UTF-8, the source misreads,
// and returns that number.
int zmerSpojena(const Slova& s, const Zdroj& z)
{
    static constexpr std::array<std::string_view, 4> vzory{"%_\xCE\xBC", "\xCE\xA3_%", "%_\xD0\xB6",
                                                           "%\xCE\xB3"};
    std::vector<std::string> radky;
    radky.reserve(s.seznam.size());
    for (const std::string& slovo : s.seznam) {
        std::string jmeno(vzory[radky.size() % vzory.size()]);
        jmeno.replace(jmeno.find('%'), 1, slovo);
        radky.push_back(jmeno);
    }
    const std::vector<std::string> prectene = precti(radky, *z.prvni, *z.druha);
    int spatnych = 0;
    for (std::size_t i = 0; i < radky.size(); ++i) {
        if (i >= prectene.size() || prectene[i] != radky[i]) {
            if (++spatnych <= 20) {
                std::cout << "FAILED: " << radky[i] << " as "
                          << (i < prectene.size() ? prectene[i] : "") << '\n';
            }
        }
    }
    std::cout << "words joined to Greek or Cyrillic, UTF-8 " << z.jmeno << ": " << radky.size()
              << " names, " << spatnych << " misread\n";
    return spatnych;
}

// Measures every combination; returns how many words break the rule.
int zmerVse(std::istream& seznam)
{
    std::map<Tvar, Slova> slova = nacti(seznam);
    const Stranka cp1250("CP1250");
    const Stranka cp852("CP852");
    const std::array<Zdroj, 2> zdroje{{{"file", &cp1250, &cp852}, {"pipe", &cp852, &cp1250}}};
    const std::array<Kodovani, 3> kodovani{
        {{"UTF-8", nullptr}, {"CP1250", &cp1250}, {"CP852", &cp852}}};
    int chyb = 0;
    for (const auto& [t, jmeno] : tvary) {
        for (const Kodovani& k : kodovani) {
            for (const Zdroj& z : zdroje) {
                // cppcheck-suppress useStlAlgorithm
                chyb += zmer(slova[t], jmeno, t != Tvar::velke, k, z);
            }
        }
    }
    return std::accumulate(zdroje.begin(), zdroje.end(), chyb, [&slova](int n, const Zdroj& z) {
        return n + zmerSpojena(slova[Tvar::male], z);
    });
}

} // namespace

int main(int argc, char** argv)
{
    const std::string cesta = argc > 1 ? argv[1] : "/usr/share/hunspell/cs_CZ.dic";
    std::ifstream seznam(cesta);
    if (!seznam) {
        std::cout << "skipped: no word list " << cesta << " (Debian's hunspell-cs)\n";
        return 0;
    }
    if (std::setlocale(LC_ALL, "C.UTF-8") == nullptr) {
        std::cout << "skipped: no locale C.UTF-8 for the case of the letters\n";
        return 0;
    }
    try {
        const int chyb = zmerVse(seznam);
        std::cout << (chyb == 0 ? "passed\n" : "failed\n");
        return chyb == 0 ? 0 : 1;
    } catch (const std::exception& e) {
        std::cout << "FAILED: " << e.what() << '\n';
        return 1;
    }
}
