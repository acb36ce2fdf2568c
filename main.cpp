// tabulka: tabulates the sine and the natural logarithm of whole-degree angles
// from 0 below 360 at a step read from a file, echoes the table on the console
// and saves it as a CSV file with semicolons and decimal commas.
#include "kodovani.h"
#include "platforma.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using platforma::Konzole;

// The table: one separately allocated row of values per angle.
using Matice = std::vector<std::vector<double>>;

// Angles run from 0 while they stay below a full circle.
constexpr int plnyUhel = 360;

// The smallest step the table takes.
constexpr int nejmensiKrok = 1;

// The longest name of a file the user may give, without its extension, and the
// longest extension, in characters.
constexpr int sirkaJmena = 29;
constexpr int sirkaPripony = 3;

// A table line: the widths of its fields and the decimals of the sine and of the
// logarithm.
constexpr std::size_t sirkaUhlu = 5;
constexpr std::size_t sirkaHodnoty = 10;
constexpr int desetinnaMistaSinu = 4;
constexpr int desetinnaMistaLogaritmu = 4;

// The program's messages, each whole: %s stands where a name, the step or an
// argument goes, in turn. The documents quote them word for word, and their check
// and the tests read them here.
namespace zpravy {
constexpr std::string_view nelzeOtevrit = "Soubor %s nelze otevrit";
constexpr std::string_view nelzeUzavrit = "Soubor %s nelze uzavrit";
constexpr std::string_view nelzeZapsat = "Soubor %s nelze zapsat";
constexpr std::string_view neniCislo = "Soubor %s neobsahuje cele cislo";
constexpr std::string_view malyKrok = "Krok %s nelze pouzit, musi byt alespon 1";
constexpr std::string_view bezOdpovedi = "Vstup skoncil bez odpovedi";
constexpr std::string_view vstupNelzePrecist = "Vstup nelze precist";
constexpr std::string_view bezPameti = "Nedostatek pameti";
constexpr std::string_view vnitrniChyba = "Vnitrni chyba programu";
constexpr std::string_view neznamyArgument = "tabulka: neznamy argument '%s', viz %s %s";
constexpr std::string_view nepouzityArgument = "tabulka: argument '%s' se nepouziva";
constexpr std::string_view vystupNelzeZapsat = "tabulka: standardni vystup nelze zapsat";
} // namespace zpravy

// Returns a message with each %s replaced by the next of the texts.
std::string vyplnena(std::string_view zprava, std::initializer_list<std::string_view> texty)
{
    std::string text;
    const std::string_view misto = "%s";
    for (const std::string_view vlozeny : texty) {
        const std::size_t kde = zprava.find(misto);
        text.append(zprava.substr(0, kde)).append(vlozeny);
        zprava.remove_prefix(kde + misto.size());
    }
    return text.append(zprava);
}

// An early end of the run: the message that says why. It travels up to main, which
// shows it and ends the run with status -1.
struct PredcasnyKonec {
    std::string zprava;
};

// Ends the run early with a message.
[[noreturn]] void skonciPredcasne(std::string zprava)
{
    throw PredcasnyKonec{std::move(zprava)};
}

// Returns a message about a file, with the name as a terminal may be shown it.
std::string oSouboru(const std::string& jmeno, std::string_view zprava)
{
    return vyplnena(zprava, {kodovani::kUkazani(jmeno)});
}

// Tells whether a byte is white space, which ends an answer.
bool jeMezera(int znak)
{
    return znak == ' ' || (znak >= '\t' && znak <= '\r');
}

// The answers: what standard input has given and the program has not taken yet.
struct Odpovedi {
    Konzole& konzole;
    std::string text;
    std::size_t pozice = 0;
};

// Makes the answers hold at least n bytes not yet taken, unless a line or the input
// ends first; returns how many they hold.
std::size_t dopln(Odpovedi& odpovedi, std::size_t n)
{
    std::string kus;
    while (odpovedi.text.size() - odpovedi.pozice < n &&
           odpovedi.text.find('\n', odpovedi.pozice) == std::string::npos &&
           odpovedi.konzole.ctiKus(kus)) {
        odpovedi.text.erase(0, odpovedi.pozice);
        odpovedi.pozice = 0;
        odpovedi.text += kus;
    }
    return odpovedi.text.size() - odpovedi.pozice;
}

// Shows a prompt and reads one word of at most sirka characters from the answers: a
// well-formed UTF-8 sequence of several bytes is one character, any other byte one
// character too; the rest of the word stays waiting for the next prompt.
std::string ctiSlovo(Odpovedi& odpovedi, std::string_view vyzva, int sirka)
{
    odpovedi.konzole.pis(vyzva);
    odpovedi.konzole.odesli();
    while (dopln(odpovedi, 1) > 0 && jeMezera(odpovedi.text[odpovedi.pozice])) {
        ++odpovedi.pozice;
    }
    if (dopln(odpovedi, 1) == 0) {
        const std::string_view proc =
            odpovedi.konzole.vstupSelhal() ? zpravy::vstupNelzePrecist : zpravy::bezOdpovedi;
        skonciPredcasne("\n" + std::string(proc) + "\n");
    }
    std::string slovo;
    for (int znaku = 0; znaku < sirka; ++znaku) {
        if (dopln(odpovedi, 1) == 0 || jeMezera(odpovedi.text[odpovedi.pozice])) {
            break;
        }
        // The bytes of a character come one by one while they may still make a
        // longer one, so that no byte after the word is waited for.
        std::size_t mame = 1;
        const auto dalsi = [&odpovedi]() {
            return std::string_view(odpovedi.text).substr(odpovedi.pozice);
        };
        while (kodovani::neuplnyKonec(dalsi().substr(0, mame)) == mame &&
               dopln(odpovedi, mame + 1) > mame) {
            ++mame;
        }
        const std::size_t delka = kodovani::delkaZnaku(dalsi());
        slovo.append(dalsi().substr(0, delka));
        odpovedi.pozice += delka;
    }
    return slovo;
}

// Opens the file that a name stands for in the mode; a name with a control character
// (a NUL, an escape sequence) is refused on every platform. What the console holds is
// sent first: an open may wait (a FIFO waits for its other end), and the user sees
// the name meanwhile.
bool otevri(Konzole& konzole, platforma::Soubor& soubor, const std::string& jmeno,
            platforma::Soubor::Rezim rezim)
{
    konzole.odesli();
    return !kodovani::maRidiciZnak(jmeno) && soubor.otevri(jmeno, rezim);
}

// Reads an integer as scanf's "%d" does (white space, a sign, digits) from the
// characters that znak gives one at a time, -1 at the end; returns nothing when they
// do not begin with one that fits an int.
template <typename DalsiZnak> std::optional<int> celeCislo(DalsiZnak znak)
{
    int c = znak();
    while (jeMezera(c)) {
        c = znak();
    }
    const bool zaporne = c == '-';
    if (c == '-' || c == '+') {
        c = znak();
    }
    if (c < '0' || c > '9') {
        return std::nullopt;
    }
    // The magnitude, held while it can still fit an int of either sign.
    long long velikost = 0;
    const long long nejvic = 2147483648LL;
    for (; c >= '0' && c <= '9' && velikost <= nejvic; c = znak()) {
        velikost = velikost * 10 + (c - '0');
    }
    if (velikost > (zaporne ? nejvic : nejvic - 1)) {
        return std::nullopt;
    }
    return static_cast<int>(zaporne ? -velikost : velikost);
}

// Returns the first integer in a step file, as scanf's "%d" reads it (white space,
// a sign, digits), or nothing when the file does not begin with one that fits an int.
// A file saved as UTF-8 with a byte order mark, or as UTF-16 with a mark or without
// one, reads the same. A read that fails sets chybaCteni and ends the file there.
std::optional<int> prvniCislo(platforma::Soubor& fr, bool& chybaCteni)
{
    // The bytes read and not yet taken, and whether the file has ended (or a read of
    // it failed). The first bytes tell how it is stored, however the reads cut them
    // (a FIFO may give one byte at a time): two, or a whole byte order mark.
    std::string precteno;
    std::string kus;
    std::size_t pozice = 0;
    bool konec = false;
    const auto dalsiCteni = [&fr, &chybaCteni, &precteno, &kus, &pozice, &konec]() {
        chybaCteni = !fr.cti(kus);
        konec = chybaCteni || kus.empty();
        precteno.erase(0, pozice);
        pozice = 0;
        precteno += kus;
    };
    while (!konec && (precteno.size() < 2 || kodovani::muzeBytZnacka(precteno))) {
        dalsiCteni();
    }
    const auto bajt = [&dalsiCteni, &precteno, &pozice, &konec]() {
        if (pozice == precteno.size() && !konec) {
            dalsiCteni();
        }
        return pozice < precteno.size() ? static_cast<unsigned char>(precteno[pozice++]) : -1;
    };
    const std::string_view zacatek = std::string_view(precteno).substr(0, 3);
    const kodovani::Znacka znacka = kodovani::ctiZnacku(zacatek);
    const kodovani::Ulozeni ulozeni =
        znacka.delka == 0 ? kodovani::utf16BezZnacky(zacatek) : znacka.ulozeni;
    const bool utf16 =
        ulozeni == kodovani::Ulozeni::utf16le || ulozeni == kodovani::Ulozeni::utf16be;
    pozice = znacka.delka;
    // The next character, -1 at the end; in UTF-16 a code unit.
    const auto znak = [&bajt, utf16, ulozeni]() {
        const int prvni = bajt();
        if (!utf16 || prvni < 0) {
            return prvni;
        }
        const int druhy = bajt();
        if (druhy < 0) {
            return -1;
        }
        return static_cast<int>(
            kodovani::jednotka(static_cast<char>(prvni), static_cast<char>(druhy), ulozeni));
    };
    return celeCislo(znak);
}

// Asks for the step file's name and extension and returns the first integer in that
// file; soubor tells which file it was.
int zeSouboru(Odpovedi& odpovedi, std::optional<platforma::Totoznost>& soubor)
{
    Konzole& konzole = odpovedi.konzole;
    const std::string nazev = ctiSlovo(odpovedi, "Zadej jmeno souboru bez pripony: ", sirkaJmena);
    const std::string prip = ctiSlovo(odpovedi, "Zadej priponu: ", sirkaPripony);
    const std::string vstup = nazev + "." + prip;
    konzole.pis("\nNazev souboru s priponou je: " + kodovani::kUkazani(vstup) + "\n");

    platforma::Soubor fr;
    if (!otevri(konzole, fr, vstup, platforma::Soubor::Rezim::cteni)) {
        skonciPredcasne(oSouboru(vstup, zpravy::nelzeOtevrit) + "\n");
    }
    soubor = fr.totoznost();
    bool chybaCteni = false;
    const std::optional<int> k = prvniCislo(fr, chybaCteni);
    if (!fr.zavri()) {
        skonciPredcasne(oSouboru(vstup, zpravy::nelzeUzavrit) + "\n");
    }
    if (chybaCteni) {
        skonciPredcasne(oSouboru(vstup, zpravy::nelzeOtevrit) + "\n");
    }
    if (!k) {
        skonciPredcasne(oSouboru(vstup, zpravy::neniCislo) + "\n");
    }
    return *k;
}

// Creates a table of r rows of s values each; throws std::bad_alloc when there is no memory for it.
// The table is kept, filled row by row, although each line could be written as
// soon as it is computed: a row that cannot be allocated is the failure that
// "Nedostatek pameti" reports.
Matice vyroba2Dpole(int r, int s)
{
    Matice pX(static_cast<std::size_t>(r));
    for (std::vector<double>& hodnoty : pX) {
        hodnoty.resize(static_cast<std::size_t>(s));
    }
    return pX;
}

// Releases the table: its rows first, then the array that held them.
void uvolni(Matice& pX)
{
    pX.clear();
    Matice().swap(pX);
}

// Appends text right-aligned in a field of sirka characters, and the ';' that ends it.
void pridejPole(std::string& radka, std::string_view text, std::size_t sirka)
{
    if (text.size() < sirka) {
        radka.append(sirka - text.size(), ' ');
    }
    radka.append(text);
    radka.push_back(';');
}

// Appends a field of the text that to_chars made into the buffer, up to where it ended.
template <std::size_t N>
void pridejZnaky(std::string& radka, const std::array<char, N>& text, const char* zaTextem,
                 std::size_t sirka)
{
    pridejPole(radka,
               std::string_view(text.data(), static_cast<std::size_t>(zaTextem - text.data())),
               sirka);
}

// Appends a whole number as a field.
void pridejCele(std::string& radka, int cislo, std::size_t sirka)
{
    std::array<char, 12> text{};
    pridejZnaky(radka, text, std::to_chars(text.data(), text.data() + text.size(), cislo).ptr,
                sirka);
}

// Appends a double as a field, in fixed notation with that many decimals: exactly
// the digits of printf's %.Nf.
void pridejDesetinne(std::string& radka, double cislo, std::size_t sirka, int desetinnych)
{
    // Room for any double in fixed notation (sign, 309 digits, point, decimals), so
    // to_chars never runs out of space.
    std::array<char, 320> text{};
    pridejZnaky(radka, text,
                std::to_chars(text.data(), text.data() + text.size(), cislo,
                              std::chars_format::fixed, desetinnych)
                    .ptr,
                sirka);
}

// Asks for the table file's name, fills a row per angle at step k, echoes each
// line on the console and writes the table to the file with decimal commas; the
// file must not be the step file krokovy.
void doSouboru(Odpovedi& odpovedi, Matice& pX, int k,
               const std::optional<platforma::Totoznost>& krokovy)
{
    const double pi = 3.141592653589793;
    Konzole& konzole = odpovedi.konzole;
    const std::string nazev = ctiSlovo(odpovedi, "Zadej jmeno souboru bez pripony: ", sirkaJmena);
    const std::string vystup = nazev + ".csv";
    konzole.pis("\nUklada se do souboru " + kodovani::kUkazani(vystup) + "\n");

    // The whole table is made before the file is opened, and the file changes only
    // when all of it is written at once: a run that ends before (memory that runs
    // out, a kill) leaves the old table as it was. The console's lines (ozvena) come
    // once the file is open. The messages about the table file end without a line
    // end, as they always have.
    std::string radka;
    std::string ozvena;
    std::string obsah;
    std::size_t q = 0;
    for (int i = 0; i < plnyUhel; i += k) {
        std::vector<double>& hodnoty = pX[q];
        hodnoty[0] = i;
        hodnoty[1] = std::sin(hodnoty[0] * pi / 180.0);
        radka.clear();
        pridejCele(radka, i, sirkaUhlu);
        pridejDesetinne(radka, hodnoty[1], sirkaHodnoty, desetinnaMistaSinu);
        if (i != 0) {
            hodnoty[2] = std::log(hodnoty[0]);
            pridejDesetinne(radka, hodnoty[2], sirkaHodnoty, desetinnaMistaLogaritmu);
        } else {
            pridejPole(radka, "-", sirkaHodnoty);
        }
        ozvena += radka;
        ozvena += '\n';
        std::replace(radka.begin(), radka.end(), '.', ',');
        obsah += radka;
        obsah += platforma::konecRadku();
        ++q;
    }
    platforma::Soubor fw;
    if (!otevri(konzole, fw, vystup, platforma::Soubor::Rezim::zapis) ||
        (krokovy && fw.totoznost() == krokovy)) {
        skonciPredcasne(oSouboru(vystup, zpravy::nelzeOtevrit));
    }
    // A line at a time, so that the console gets whole lines.
    for (std::string_view zbyva = ozvena; !zbyva.empty();) {
        const std::size_t delka = zbyva.find('\n') + 1;
        konzole.pis(zbyva.substr(0, delka));
        zbyva.remove_prefix(delka);
    }
    if (!fw.nahrad(obsah)) {
        skonciPredcasne(oSouboru(vystup, zpravy::nelzeZapsat));
    }
    if (!fw.zavri()) {
        skonciPredcasne(oSouboru(vystup, zpravy::nelzeUzavrit));
    }
}

// The description of the program in --help, between its usage line and its options.
constexpr std::string_view popis =
    "\n"
    "Spocita pro uhly 0, k, 2k, ... mensi nez 360 stupnu sinus uhlu a prirozeny\n"
    "logaritmus velikosti uhlu ve stupnich. Krok k (cele cislo) precte ze souboru.\n"
    "Kazdy radek tabulky vypise na obrazovku a celou tabulku ulozi do souboru CSV\n"
    "se stredniky a desetinnou carkou.\n"
    "\n"
    "Program se zepta na tri veci: na jmeno souboru s krokem bez pripony, na jeho\n"
    "priponu a na jmeno souboru pro tabulku (priponu .csv prida sam). Kazda odpoved\n"
    "je jedno slovo.\n"
    "\n";

// Returns the spellings of an option as --help lists them: "-h, --help".
std::string seznam(const std::vector<std::string_view>& zapisy)
{
    std::string text;
    for (const std::string_view zapis : zapisy) {
        text += (text.empty() ? "" : ", ") + std::string(zapis);
    }
    return text;
}

// Returns the text of --help up to the guide's place, with this system's name of the
// program, its spellings of the options and what it says of the exit status.
std::string napoveda(const platforma::PrikazovyRadek& radek)
{
    const std::string naNapovedu = seznam(radek.napoveda);
    const std::string naVerzi = seznam(radek.verze);
    const std::size_t sirka = std::max(naNapovedu.size(), naVerzi.size()) + 2;
    const auto volba = [sirka](const std::string& zapisy, std::string_view co) {
        return "  " + zapisy + std::string(sirka - zapisy.size(), ' ') + std::string(co) + "\n";
    };
    std::string text = "Pouziti: " + std::string(radek.program) + " [VOLBA]\n" +
                       std::string(popis) + volba(naNapovedu, "vypise tuto napovedu a skonci") +
                       volba(naVerzi, "vypise verzi a skonci");
    if (naNapovedu.find('/') != std::string::npos) {
        text += "Volby zacinajici / lze psat i velkymi pismeny.\n";
    }
    return text + "Jine argumenty nez volby program nepouziva.\n\n" + std::string(radek.kody);
}

// The line that ends --help, after the guide: where to report problems.
constexpr std::string_view hlaseni = "Chyby a pripominky hlaste na " TABULKA_HLASENI "\n";

// The text of --version.
constexpr std::string_view verze = "tabulka " TABULKA_VERZE "\n" TABULKA_COPYRIGHT "\n"
                                   "Licence MIT: program smite volne pouzivat, upravovat\n"
                                   "a sirit, je bez jakekoli zaruky.\n";

// Returns the line of --help about the user guide: its path as it lies installed
// beside the program (on Linux in the share folder next to its bin folder), plain or
// compressed, wherever that was unpacked; where neither is there (a program copied
// on its own), that it comes with the program's package.
std::string navod()
{
    const std::optional<std::filesystem::path> slozka = platforma::slozkaProgramu();
    const std::filesystem::path dokumenty =
        slozka ? *slozka / TABULKA_SLOZKA_NAVODU : std::filesystem::path(TABULKA_SLOZKA_DOKUMENTU);
    for (const char* jmeno : {"navod.txt", "navod.txt.gz"}) {
        const std::filesystem::path soubor = (dokumenty / jmeno).lexically_normal();
        std::error_code chyba;
        if (std::filesystem::is_regular_file(soubor, chyba)) {
            return "Navod k pouziti: " + kodovani::kUkazani(soubor.u8string());
        }
    }
    return "Navod k pouziti je soucasti baliku programu.";
}

// Tells whether an argument is one of the spellings of an option; one that begins
// with '/' is taken in any case, as Windows programs take it.
bool jeZapis(std::string_view argument, const std::vector<std::string_view>& zapisy)
{
    const auto male = [](char znak) {
        return znak >= 'A' && znak <= 'Z' ? static_cast<char>(znak - 'A' + 'a') : znak;
    };
    return std::any_of(zapisy.begin(), zapisy.end(), [argument, &male](std::string_view zapis) {
        return zapis.front() == '/'
                   ? std::equal(argument.begin(), argument.end(), zapis.begin(), zapis.end(),
                                [&male](char a, char z) { return male(a) == z; })
                   : argument == zapis;
    });
}

// Answers the command-line options and returns the exit status, or nothing when the
// table is to be made. The first option decides; "--" ends the options. Arguments
// that are not options are not used: for each, standard error says so, and the
// dialogue runs.
std::optional<int> volby(Konzole& konzole, const std::vector<std::string>& argumenty)
{
    // Without arguments nothing is allocated here: the fault tests count the run's
    // allocations from the dialogue on.
    if (argumenty.empty()) {
        return std::nullopt;
    }
    const platforma::PrikazovyRadek radek = platforma::prikazovyRadek();
    std::vector<std::string> nepouzite;
    bool zaOddelovacem = false;
    for (const std::string& argument : argumenty) {
        if (!zaOddelovacem && argument == "--") {
            zaOddelovacem = true;
        } else if (zaOddelovacem || argument.empty() ||
                   radek.zacatkyVoleb.find(argument.front()) == std::string_view::npos) {
            nepouzite.push_back(argument);
        } else if (jeZapis(argument, radek.napoveda)) {
            konzole.pis(napoveda(radek) + navod() + "\n" + std::string(hlaseni));
            return 0;
        } else if (jeZapis(argument, radek.verze)) {
            konzole.pis(verze);
            return 0;
        } else {
            konzole.pisChybu(vyplnena(zpravy::neznamyArgument,
                                      {kodovani::kUkazani(argument), radek.program, radek.odkaz}) +
                             "\n");
            return -1;
        }
    }
    for (const std::string& argument : nepouzite) {
        konzole.pisChybu(vyplnena(zpravy::nepouzityArgument, {kodovani::kUkazani(argument)}) +
                         "\n");
    }
    return std::nullopt;
}

// Ends the run with a status: leaves standard input after the line of the last
// answer taken, reports standard output that could not be written, waits for Enter
// where the window would otherwise close unread (and reports a console that cannot
// be read for it), and closes standard output. Each failure makes the status -1.
// Allocates no memory, so that it also ends a run whose memory ran out.
int ukonci(Konzole& konzole, int kod)
{
    konzole.vratNeprevzate();
    // Reported before the wait, so that a window of its own shows it.
    const bool odeslano = konzole.odesli();
    if (!odeslano) {
        konzole.pisChybu(zpravy::vystupNelzeZapsat);
        konzole.pisChybu("\n");
    }
    const bool dockano = konzole.pockejNaEnter();
    if (!dockano) {
        konzole.pis(zpravy::vstupNelzePrecist);
        konzole.pis("\n");
    }
    const bool zavreno = konzole.zavri();
    if (odeslano && !zavreno) {
        konzole.pisChybu(zpravy::vystupNelzeZapsat);
        konzole.pisChybu("\n");
    }
    return odeslano && zavreno && dockano ? kod : -1;
}

// Ends a run whose memory ran out.
int bezPameti(Konzole& konzole)
{
    konzole.pis("\n");
    konzole.pis(zpravy::bezPameti);
    konzole.pis("\n");
    return ukonci(konzole, -1);
}

} // namespace

// Reads the step, then creates, exports and releases the table; every end of the
// run, complete or early, goes through ukonci.
int main(int argc, char** argv)
{
    Konzole konzole;
    // Held back before anything else is allocated: where the heap has nothing to
    // give even for it, the run ends here, as no exception could be thrown.
    const platforma::Rezerva rezerva;
    if (!rezerva.ziskana()) {
        return bezPameti(konzole);
    }
    try {
        if (const std::optional<int> kod = volby(konzole, platforma::argumenty(argc, argv))) {
            return ukonci(konzole, *kod);
        }
        Odpovedi odpovedi{konzole, {}, 0};
        std::optional<platforma::Totoznost> krokovy;
        const int k = zeSouboru(odpovedi, krokovy);
        if (k < nejmensiKrok) {
            skonciPredcasne("\n" + vyplnena(zpravy::malyKrok, {std::to_string(k)}) + "\n");
        }
        const int r = plnyUhel / k + 1;
        const int s = 3;
        konzole.pis("\nKrok je " + std::to_string(k) + "\n");

        Matice pA = vyroba2Dpole(r, s);
        doSouboru(odpovedi, pA, k, krokovy);
        uvolni(pA);
    } catch (const PredcasnyKonec& duvod) {
        konzole.pis(duvod.zprava);
        return ukonci(konzole, -1);
    } catch (const std::bad_alloc&) {
        return bezPameti(konzole);
    } catch (...) {
        konzole.pis("\n");
        konzole.pis(zpravy::vnitrniChyba);
        konzole.pis("\n");
        return ukonci(konzole, -1);
    }
    return ukonci(konzole, 0);
}
