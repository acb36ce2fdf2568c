// How the decoder of redirected answers reads the words of Czech and Slovak: every
// form of Debian's word lists of hunspell-cs and hunspell-sk, as unmunch expands
// them, of the half that the model of cestina.h was not made from (the forms whose
// hash has its top bit set, as tools/cestina.py splits them). Each form is a line,
// in lower case, in Title case and in UPPER case, encoded by iconv as UTF-8, cp1250
// and cp852 and read as a Czech Windows hands it in: as a disk file (the ANSI page
// 1250 first, then the OEM page 852) and as a pipe in a console at 852 (852 first),
// and the 1250 bytes also as pipes in consoles at 437 and at 1252. Each form also
// joined to one of the signs that people type in names, where signs stand (the
// signs in turn), in each encoding that has the sign; the forms of hunspell-pl and
// hunspell-de-de in UTF-8; and a line that cmd /u writes (UTF-16 without a mark)
// beginning with each letter of the Czech and Slovak alphabets.
//
// A form read as another form of the lists in the same case is a true tie and
// counts apart. The goal for each combination: at most one in a thousand forms
// misread, true ties apart, and none in UTF-8 or UTF-16; a combination that misses
// it says so. The test fails where one misreads any in UTF-8 or UTF-16, or more
// than one in a hundred in a code page. Prints the counts and the first misread
// forms of each combination. The combinations run side by side, one a core.
//
//   slovnik_test [folder of the word lists, /usr/share/hunspell by default [N]]
//
// With N, it reads only one in N forms of each list, as the slower builds with
// the sanitizers do.
// Without unmunch or the lists it says so and is skipped.
#include "../kodovani.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cwctype>
#include <functional>
#include <iostream>
#include <iterator>
#include <memory>
#include <numeric>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <unistd.h>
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
    explicit Stranka(const char* jmeno) : nazev(jmeno)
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

    // The page as iconv names it.
    const char* jmeno() const
    {
        return nazev;
    }

  private:
    const char* nazev;
    std::array<std::string, 256> znaky;
};

// Returns the 32-bit FNV-1a hash of the text, which splits the forms as
// tools/cestina.py does.
std::uint32_t otisk(std::string_view text)
{
    return std::accumulate(text.begin(), text.end(), std::uint32_t{0x811C9DC5},
                           [](std::uint32_t h, char bajt) {
                               return (h ^ static_cast<unsigned char>(bajt)) * 0x01000193;
                           });
}

// Returns UTF-8 text in lower case, Title case or UPPER case.
enum class Tvar { male, titulek, velke };
std::string tvar(std::string_view slovo, Tvar jak)
{
    const std::u16string znaky = kodovani::doUtf16(slovo);
    std::u16string vysledek;
    for (std::size_t i = 0; i < znaky.size(); ++i) {
        const bool velke = jak == Tvar::velke || (jak == Tvar::titulek && i == 0);
        const auto siroky = static_cast<std::wint_t>(znaky[i]);
        vysledek.push_back(
            static_cast<char16_t>(velke ? std::towupper(siroky) : std::towlower(siroky)));
    }
    return kodovani::zUtf16(vysledek);
}

// The case forms, each with its name.
constexpr std::array<std::pair<Tvar, std::string_view>, 3> tvary{
    {{Tvar::male, "lower"}, {Tvar::titulek, "Title"}, {Tvar::velke, "UPPER"}}};

// Returns the forms of a word list as unmunch expands it, each once, in small
// letters (the list in the given encoding), one in kazde of them in their order;
// nothing where it cannot run.
std::vector<std::string> nactiTvary(const std::string& slozka, const std::string& jazyk,
                                    const char* kodovaniSeznamu, std::size_t kazde)
{
    const std::string dic = slozka + "/" + jazyk + ".dic";
    const std::string aff = slozka + "/" + jazyk + ".aff";
    std::vector<std::string> slova;
    if (access(dic.c_str(), R_OK) != 0 || access(aff.c_str(), R_OK) != 0) {
        return slova;
    }
    const std::string prikaz = "unmunch '" + dic + "' '" + aff + "' 2>/dev/null";
    // NOLINTNEXTLINE(cert-env33-c): unmunch expands the lists, with fixed arguments.
    const std::unique_ptr<FILE, int (*)(FILE*)> vystup(popen(prikaz.c_str(), "r"), pclose);
    if (!vystup) {
        return slova;
    }
    const Iconv doUtf8(kodovaniSeznamu, "UTF-8");
    std::string radka;
    std::string utf8;
    for (int znak = 0; (znak = std::fgetc(vystup.get())) != EOF;) {
        if (znak != '\n') {
            radka.push_back(static_cast<char>(znak));
            continue;
        }
        radka.erase(std::min(radka.find('/'), radka.size()));
        if (!radka.empty() && doUtf8.preved(radka, utf8)) {
            slova.push_back(tvar(utf8, Tvar::male));
        }
        radka.clear();
    }
    std::sort(slova.begin(), slova.end());
    slova.erase(std::unique(slova.begin(), slova.end()), slova.end());
    std::vector<std::string> vybrana;
    for (std::size_t i = 0; i < slova.size(); i += kazde) {
        vybrana.push_back(std::move(slova[i]));
    }
    return vybrana;
}

// Returns a decoder of answers in the code pages, the source's own first.
kodovani::Dekoder novyDekoder(const std::vector<const Stranka*>& stranky)
{
    std::vector<kodovani::Dekoder::Prevod> prevody;
    std::transform(stranky.begin(), stranky.end(), std::back_inserter(prevody),
                   [](const Stranka* s) -> kodovani::Dekoder::Prevod {
                       return [s](std::string_view text) { return (*s)(text); };
                   });
    return kodovani::Dekoder(std::move(prevody));
}

// Feeds the lines to a decoder with the code pages, in reads of about 4096 bytes as
// the program reads, and returns the lines it gives, without their line feeds.
std::vector<std::string> precti(const std::vector<std::string>& radky,
                                const std::vector<const Stranka*>& stranky)
{
    kodovani::Dekoder dekoder = novyDekoder(stranky);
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

// Where the answers come from: its name and its code pages, the first its own.
struct Zdroj {
    std::string_view jmeno;
    std::vector<const Stranka*> stranky;
};

// The forms of the lists in small letters, sorted, for the true ties.
struct Seznam {
    std::vector<std::string> vsechna;

    // Tells whether a reading is a form of the lists in the case form.
    bool ma(const std::string& cteni, Tvar t) const
    {
        const std::string male = tvar(cteni, Tvar::male);
        return tvar(male, t) == cteni && std::binary_search(vsechna.begin(), vsechna.end(), male);
    }
};

// The misreads of one combination.
struct Pocty {
    std::size_t radek = 0;
    std::size_t spatne = 0;
    std::size_t remiz = 0;
    std::vector<std::string> priklady;
};

// The names of a combination: jmeno(i) for each i below pocet, in UTF-8; an empty
// one is left out.
struct Jmena {
    std::size_t pocet;
    std::function<std::string(std::size_t)> jmeno;
};

// Reads the names in the encoding from the source, a few thousand at a time, and
// counts those that do not come out as themselves: a reading that is a form of the
// lists in the case form is a true tie (without the lists, none is).
void zmer(const Jmena& jmena, const char* kodovani, const Zdroj& z, const Seznam* seznam, Tvar t,
          Pocty& p)
{
    const Iconv zakoduj("UTF-8", kodovani);
    std::string bajty;
    for (std::size_t od = 0; od < jmena.pocet; od += 4096) {
        std::vector<std::string> radky;
        std::vector<std::string> puvodni;
        for (std::size_t i = od; i < std::min(od + 4096, jmena.pocet); ++i) {
            std::string jmeno = jmena.jmeno(i);
            if (!jmeno.empty() && zakoduj.preved(jmeno, bajty)) {
                radky.push_back(bajty);
                puvodni.push_back(std::move(jmeno));
            }
        }
        const std::vector<std::string> prectene = precti(radky, z.stranky);
        p.radek += radky.size();
        for (std::size_t i = 0; i < radky.size(); ++i) {
            const std::string ctene = i < prectene.size() ? prectene[i] : "(nothing)";
            if (ctene == puvodni[i]) {
                continue;
            }
            if (seznam != nullptr && seznam->ma(ctene, t)) {
                ++p.remiz;
            } else if (++p.spatne <= 12) {
                p.priklady.push_back(puvodni[i] + " as " + ctene);
            }
        }
    }
}

// What a combination shows: its counts and first misreads, and whether it fails.
struct Vypis {
    std::string text;
    bool chyba = false;
};

// Writes the counts of a combination, whether they miss the goal (none misread in
// UTF-8, else one in a thousand), and whether they fail (any in UTF-8, else more
// than one in a hundred).
Vypis vypis(const std::string& co, const Pocty& p, bool zadne)
{
    const bool mimoCil = zadne ? p.spatne != 0 : p.spatne * 1000 > p.radek;
    Vypis v;
    v.chyba = zadne ? p.spatne != 0 : p.spatne * 100 > p.radek;
    v.text = co + ": " + std::to_string(p.radek) + " lines, " + std::to_string(p.spatne) +
             " misread, " + std::to_string(p.remiz) + " true ties" +
             (v.chyba   ? " (FAILED)"
              : mimoCil ? " (above the goal)"
                        : "") +
             '\n';
    for (const std::string& priklad : p.priklady) {
        v.text += "  " + std::string(v.chyba ? "FAILED: " : "") + priklad + '\n';
    }
    return v;
}

// The combinations to measure, each on its own; they run side by side, on as many
// threads as the machine has cores, and show in the order they were added.
class Mereni {
  public:
    void pridej(std::function<Vypis()> uloha)
    {
        ulohy.push_back(std::move(uloha));
    }

    // Runs every combination and prints them; returns how many fail.
    int proved()
    {
        std::vector<Vypis> vypisy(ulohy.size());
        std::atomic<std::size_t> dalsi{0};
        const auto pracuj = [&] {
            for (std::size_t i; (i = dalsi++) < ulohy.size();) {
                try {
                    vypisy[i] = ulohy[i]();
                } catch (const std::exception& e) {
                    vypisy[i] = {std::string("FAILED: ") + e.what() + '\n', true};
                }
            }
        };
        std::vector<std::thread> vlakna(std::max(1U, std::thread::hardware_concurrency()));
        std::generate(vlakna.begin(), vlakna.end(), [&pracuj] { return std::thread(pracuj); });
        for (std::thread& vlakno : vlakna) {
            vlakno.join();
        }
        int chyb = 0;
        for (const Vypis& v : vypisy) {
            std::cout << v.text;
            chyb += v.chyba ? 1 : 0;
        }
        return chyb;
    }

  private:
    std::vector<std::function<Vypis()>> ulohy;
};

// The signs that people type in names, each where it stands in a name (% is the form).
constexpr std::array<std::string_view, 18> vzorySignu{
    "%_20°", "%_5€", "odstavec_§5", "„%“", "‚%‘",  "%’s",   "%–2025", "%—Praha", "%_3×4",
    "©_%",   "%®",   "%™",          "%…",  "%_±5", "%_5µm", "%·2",    "5€_%",    "%_90°"};

// The pages of the sources and what each source reads lines in.
struct Stranky {
    Stranka cp1250{"CP1250"};
    Stranka cp852{"CP852"};
    Stranka cp437{"CP437"};
    Stranka cp1252{"CP1252"};
    Zdroj soubor{"file", {&cp1250, &cp852}};
    Zdroj roura{"pipe at 852", {&cp852, &cp1250}};
    Zdroj roura437{"pipe at 437", {&cp437, &cp1250, &cp852}};
    Zdroj roura1252{"pipe at 1252", {&cp1252, &cp1250, &cp852}};
};

// The encodings of a name and the sources that each is read from.
struct Cesta {
    const char* kodovani;
    const Zdroj* zdroj;
};
std::vector<Cesta> cesty(const Stranky& s)
{
    return {{"UTF-8", &s.soubor}, {"UTF-8", &s.roura},     {"CP1250", &s.soubor},
            {"CP1250", &s.roura}, {"CP1250", &s.roura437}, {"CP1250", &s.roura1252},
            {"CP852", &s.soubor}, {"CP852", &s.roura}};
}

// Forms of a list, shared by the combinations that read them.
using Slova = std::shared_ptr<const std::vector<std::string>>;

// Returns the names of the forms in a case form.
Jmena vTvaru(const Slova& slova, Tvar t)
{
    return {slova->size(), [slova, t](std::size_t i) { return tvar((*slova)[i], t); }};
}

// Adds the combinations of the held-out forms of a language.
void zmerJazyk(std::string_view jazyk, const std::vector<std::string>& tvaryJazyka,
               const Seznam& seznam, const Stranky& s, Mereni& m)
{
    auto vybrane = std::make_shared<std::vector<std::string>>();
    std::copy_if(tvaryJazyka.begin(), tvaryJazyka.end(), std::back_inserter(*vybrane),
                 [](const std::string& slovo) { return otisk(slovo) >> 31 != 0; });
    const Slova zkusebni = std::move(vybrane);
    for (const auto& [t, jmenoTvaru] : tvary) {
        for (const Cesta& c : cesty(s)) {
            const std::string co = std::string(jazyk) + ' ' + std::string(jmenoTvaru) + ' ' +
                                   c.kodovani + ' ' + std::string(c.zdroj->jmeno);
            m.pridej([zkusebni, c, co, &seznam, t = t] {
                Pocty p;
                zmer(vTvaru(zkusebni, t), c.kodovani, *c.zdroj, &seznam, t, p);
                return vypis(co, p, c.kodovani == std::string_view("UTF-8"));
            });
        }
    }
    // Each form joined to a sign, the signs and the case forms in turn, the names of
    // each case form apart: a reading that is itself a form of the lists in the case
    // (a word's end read as the sign, or the sign as a word's end) is a true tie.
    for (const Cesta& c : cesty(s)) {
        const std::string co =
            std::string(jazyk) + " with signs " + c.kodovani + ' ' + std::string(c.zdroj->jmeno);
        m.pridej([zkusebni, c, co, &seznam] {
            Pocty p;
            for (std::size_t t = 0; t < tvary.size(); ++t) {
                const auto seZnakem = [&zkusebni, t](std::size_t i) {
                    if (i / vzorySignu.size() % tvary.size() != t) {
                        return std::string();
                    }
                    std::string jmeno(vzorySignu[i % vzorySignu.size()]);
                    const std::size_t misto = jmeno.find('%');
                    if (misto != std::string::npos) {
                        jmeno.replace(misto, 1, tvar((*zkusebni)[i], tvary[t].first));
                    }
                    return jmeno;
                };
                zmer({zkusebni->size(), seZnakem}, c.kodovani, *c.zdroj, &seznam, tvary[t].first,
                     p);
            }
            return vypis(co, p, c.kodovani == std::string_view("UTF-8"));
        });
    }
}

// Adds the combinations of the forms of another language in UTF-8 (every case
// form), which must all read right.
void zmerCizi(std::string_view jazyk, std::vector<std::string> tvaryJazyka, const Stranky& s,
              Mereni& m)
{
    const Slova slova = std::make_shared<const std::vector<std::string>>(std::move(tvaryJazyka));
    for (const Zdroj* z : {&s.soubor, &s.roura}) {
        const std::string co = std::string(jazyk) + " UTF-8 " + std::string(z->jmeno);
        m.pridej([slova, z, co] {
            Pocty p;
            for (const auto& [t, jmenoTvaru] : tvary) {
                zmer(vTvaru(slova, t), "UTF-8", *z, nullptr, t, p);
            }
            return vypis(co, p, true);
        });
    }
}

// Reads a line that cmd /u writes (UTF-16 LE without a mark) beginning with each
// letter of the Czech and Slovak alphabets, small and capital, and shows how many
// do not read right.
Vypis zmerCmdU(const Stranky& s)
{
    const std::u16string pismena = kodovani::doUtf16("áäčďéěíĺľňóôŕřšťúůýž");
    Pocty p;
    for (const bool velke : {false, true}) {
        for (const char16_t pismeno : pismena) {
            const std::string radka = tvar(kodovani::zUtf16(std::u16string(1, pismeno)),
                                           velke ? Tvar::velke : Tvar::male) +
                                      "hly txt v\xC3\xBDsledky";
            std::string bajty;
            for (const char16_t jednotka : kodovani::doUtf16(radka + "\r\n")) {
                bajty += static_cast<char>(jednotka & 0xFF);
                bajty += static_cast<char>(jednotka >> 8);
            }
            for (const Zdroj* z : {&s.soubor, &s.roura}) {
                kodovani::Dekoder dekoder = novyDekoder(z->stranky);
                dekoder.pridej(bajty);
                dekoder.skonci();
                std::string prectene;
                while (auto kus = dekoder.dalsi()) {
                    prectene += *kus;
                }
                ++p.radek;
                if (prectene != radka + "\r\n" && ++p.spatne <= 12) {
                    p.priklady.push_back(radka);
                    p.priklady.back() += " as " + prectene;
                }
            }
        }
    }
    return vypis("cmd /u lines (UTF-16 LE without a mark)", p, true);
}

// Measures every combination with one in kazde forms of each list; returns how many
// fail, or -1 without the lists.
int zmerVse(const std::string& slozka, std::size_t kazde)
{
    const std::vector<std::string> cs = nactiTvary(slozka, "cs_CZ", "UTF-8", kazde);
    const std::vector<std::string> sk = nactiTvary(slozka, "sk_SK", "UTF-8", kazde);
    if (cs.empty() || sk.empty()) {
        return -1;
    }
    Seznam seznam;
    seznam.vsechna = cs;
    seznam.vsechna.insert(seznam.vsechna.end(), sk.begin(), sk.end());
    std::sort(seznam.vsechna.begin(), seznam.vsechna.end());
    const Stranky s;
    Mereni m;
    zmerJazyk("cs", cs, seznam, s, m);
    zmerJazyk("sk", sk, seznam, s, m);
    m.pridej([&s] { return zmerCmdU(s); });
    zmerCizi("pl", nactiTvary(slozka, "pl_PL", "ISO-8859-2", kazde), s, m);
    zmerCizi("de", nactiTvary(slozka, "de_DE", "UTF-8", kazde), s, m);
    return m.proved();
}

} // namespace

int main(int argc, char** argv)
{
    const std::string slozka = argc > 1 ? argv[1] : "/usr/share/hunspell";
    if (std::setlocale(LC_ALL, "C.UTF-8") == nullptr) {
        std::cout << "skipped: no locale C.UTF-8 for the case of the letters\n";
        return 0;
    }
    try {
        const int chyb = zmerVse(slozka, argc > 2 ? std::stoul(argv[2]) : 1);
        if (chyb < 0) {
            std::cout << "skipped: no unmunch (Debian's hunspell-tools) or no word lists of "
                         "hunspell-cs and hunspell-sk in "
                      << slozka << '\n';
            return 0;
        }
        std::cout << (chyb == 0 ? "passed\n" : "failed\n");
        return chyb == 0 ? 0 : 1;
    } catch (const std::exception& e) {
        std::cout << "FAILED: " << e.what() << '\n';
        return 1;
    }
}
