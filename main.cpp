// tabulka: tabulates the sine and the natural logarithm of whole-degree angles
// from 0 below 360 at a step read from a file, echoes the table on the console
// and saves it as a CSV file with semicolons and decimal commas.
#include <algorithm>
#include <array>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <new>
#include <string>
#include <string_view>
#include <vector>
#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <filesystem>
#include <windows.h>
#endif

namespace {

// The table: one separately allocated row of values per angle.
using Matice = std::vector<std::vector<double>>;

// Angles run from 0 while they stay below a full circle.
constexpr int plnyUhel = 360;

// The number of the UTF-8 code page.
constexpr unsigned kodUtf8 = 65001;

// Returns the code page of the typed answers: on Windows the console's, or the ANSI
// one when there is no console; elsewhere UTF-8.
unsigned kodovaStranka()
{
#ifdef _WIN32
    const UINT konzole = GetConsoleCP();
    return konzole != 0 ? konzole : GetACP();
#else
    return kodUtf8;
#endif
}

// Has the C runtime write to a Windows console in the code page that the answers are
// typed in, so that names echoed byte for byte as typed show as they were typed.
void nastavKonzoli()
{
#ifdef _WIN32
    std::setlocale(LC_CTYPE, ("." + std::to_string(kodovaStranka())).c_str());
#endif
}

#ifdef _WIN32
// Tells whether Windows takes a file name for a device: its last component up to the
// first dot (or any part of that between colons) is CON, NUL, COM1 and the like.
bool jeZarizeni(std::wstring jmeno)
{
    jmeno.erase(0, jmeno.find_last_of(L"\\/") + 1);
    jmeno.erase(std::min(jmeno.find(L'.'), jmeno.size()));
    std::transform(jmeno.begin(), jmeno.end(), jmeno.begin(), [](wchar_t c) {
        return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - L'a' + L'A') : c;
    });
    const auto zarizeni = [](std::wstring_view cast) {
        if (cast == L"CON" || cast == L"PRN" || cast == L"AUX" || cast == L"NUL" ||
            cast == L"CONIN$" || cast == L"CONOUT$") {
            return true;
        }
        return cast.size() == 4 && (cast.substr(0, 3) == L"COM" || cast.substr(0, 3) == L"LPT") &&
               ((cast[3] >= L'0' && cast[3] <= L'9') || cast[3] == L'\u00B9' ||
                cast[3] == L'\u00B2' || cast[3] == L'\u00B3');
    };
    for (std::size_t zacatek = 0;;) {
        const std::size_t dvojtecka = std::min(jmeno.find(L':', zacatek), jmeno.size());
        if (zarizeni(std::wstring_view(jmeno).substr(zacatek, dvojtecka - zacatek))) {
            return true;
        }
        if (dvojtecka == jmeno.size()) {
            return false;
        }
        zacatek = dvojtecka + 1;
    }
}
#endif

// Opens a stream on the file that a name, exactly as typed, stands for. Windows gets
// the name in UTF-16, converted from the answers' code page, and refuses device names.
template <typename Proud> bool otevri(Proud& proud, const std::string& jmeno)
{
    if (jmeno.find('\0') != std::string::npos) {
        return false;
    }
#ifdef _WIN32
    const int delka = static_cast<int>(jmeno.size());
    const UINT stranka = kodovaStranka();
    const int sirokych =
        MultiByteToWideChar(stranka, MB_ERR_INVALID_CHARS, jmeno.data(), delka, nullptr, 0);
    std::wstring siroke(static_cast<std::size_t>(sirokych), L'\0');
    if (sirokych == 0 ||
        MultiByteToWideChar(stranka, MB_ERR_INVALID_CHARS, jmeno.data(), delka, siroke.data(),
                            sirokych) != sirokych ||
        jeZarizeni(siroke)) {
        return false;
    }
    proud.open(std::filesystem::path(siroke));
#else
    proud.open(jmeno);
#endif
    return proud.is_open();
}

// Waits, when the program has a console window of its own (as after a double click),
// for a fresh Enter, so that the window does not close unread at the end of a run.
void pockejNaEnter()
{
#ifdef _WIN32
    const HANDLE konzole = GetStdHandle(STD_INPUT_HANDLE);
    DWORD rezim = 0;
    std::array<DWORD, 2> procesy{};
    if (GetConsoleMode(konzole, &rezim) == 0 ||
        GetConsoleProcessList(procesy.data(), static_cast<DWORD>(procesy.size())) != 1) {
        return;
    }
    std::cout << "\nStiskni Enter pro ukonceni..." << std::flush;
    FlushConsoleInputBuffer(konzole);
    INPUT_RECORD udalost{};
    DWORD precteno = 0;
    while (ReadConsoleInputW(konzole, &udalost, 1, &precteno) != 0 && precteno == 1) {
        const KEY_EVENT_RECORD& klavesa = udalost.Event.KeyEvent;
        if (udalost.EventType == KEY_EVENT && klavesa.bKeyDown != 0 &&
            klavesa.wVirtualKeyCode == VK_RETURN) {
            return;
        }
    }
#endif
}

// Prints a message and ends the process with status -1.
[[noreturn]] void konec(std::string_view zprava)
{
    std::cout << zprava << std::flush;
    pockejNaEnter();
    std::exit(-1);
}

// Tells whether a byte is white space, which ends an answer.
bool jeMezera(int znak)
{
    return znak == ' ' || (znak >= '\t' && znak <= '\r');
}

// The bytes that a UTF-8 lead byte announces: how many, and the range that the first
// of them must lie in (those after it lie in 80..BF); none for a byte that starts no
// letter of several bytes.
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

// Shows a prompt and reads one word of at most sirka characters from standard input.
// In UTF-8 a well-formed sequence of several bytes is one character, any other byte
// one character as in the single-byte code pages; the rest of the word stays waiting.
std::string ctiSlovo(std::string_view vyzva, int sirka)
{
    std::cout << vyzva << std::flush;
    std::istream& vstup = std::cin;
    vstup >> std::ws;
    if (vstup.peek() == std::char_traits<char>::eof()) {
        konec("\nVstup skoncil bez odpovedi\n");
    }
    const bool utf8 = kodovaStranka() == kodUtf8;
    std::string slovo;
    for (int znaku = 0; znaku < sirka; ++znaku) {
        const int prvni = vstup.peek();
        if (prvni == std::char_traits<char>::eof() || jeMezera(prvni)) {
            break;
        }
        slovo.push_back(static_cast<char>(vstup.get()));
        // cppcheck-suppress knownConditionTrueFalse ; always UTF-8 outside Windows
        const Pokracovani chybi = utf8 ? pokracovani(prvni) : Pokracovani{0, 0, 0};
        std::string sekvence;
        for (int od = chybi.od, po = chybi.po; sekvence.size() < chybi.pocet;
             od = 0x80, po = 0xBF) {
            const int dalsi = vstup.peek();
            if (dalsi < od || dalsi > po) {
                break;
            }
            sekvence.push_back(static_cast<char>(vstup.get()));
        }
        if (sekvence.size() < chybi.pocet) {
            // Not a letter: the lead byte is one character, and the bytes after it go
            // back to be read, and counted, one by one.
            std::for_each(sekvence.rbegin(), sekvence.rend(), [&](char c) { vstup.putback(c); });
            sekvence.clear();
        }
        slovo += sekvence;
    }
    return slovo;
}

// Asks for the step file's name and extension and returns the first integer in that file.
int zeSouboru()
{
    const std::string nazev = ctiSlovo("Zadej jmeno souboru bez pripony: ", 29);
    const std::string prip = ctiSlovo("Zadej priponu: ", 3);
    const std::string vstup = nazev + "." + prip;
    std::cout << "\nNazev souboru s priponou je: " << vstup << "\n";

    std::ifstream fr;
    if (!otevri(fr, vstup)) {
        konec("Soubor " + vstup + " nelze otevrit\n");
    }
    int k = 0;
    const bool precteno = static_cast<bool>(fr >> k);
    fr.clear();
    fr.close();
    if (fr.fail()) {
        konec("Soubor " + vstup + " nelze uzavrit\n");
    }
    if (!precteno) {
        konec("Soubor " + vstup + " neobsahuje cele cislo\n");
    }
    return k;
}

// Creates a table of r rows of s values each.
Matice vyroba2Dpole(int r, int s)
{
    try {
        Matice pX(static_cast<std::size_t>(r));
        for (std::vector<double>& rada : pX) {
            rada.resize(static_cast<std::size_t>(s));
        }
        return pX;
    } catch (const std::bad_alloc&) {
        konec("\nNedostatek pameti\n");
    }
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

// Appends as a field the number that to_chars makes of its arguments: a whole number
// as it is, a double in fixed notation with exactly the digits of printf's %.Nf.
template <typename... Cislo> void pridejCislo(std::string& radka, std::size_t sirka, Cislo... cislo)
{
    // Room for any double in fixed notation (sign, 309 digits, point, decimals), so
    // to_chars never runs out of space.
    std::array<char, 320> text;
    const char* konecTextu = std::to_chars(text.data(), text.data() + text.size(), cislo...).ptr;
    pridejPole(radka,
               std::string_view(text.data(), static_cast<std::size_t>(konecTextu - text.data())),
               sirka);
}

// Asks for the table file's name, fills a row per angle at step k, echoes each
// line on the console and writes it to the file with decimal commas.
void doSouboru(Matice& pX, int k)
{
    const double pi = 3.141592653589793;
    const std::string nazev = ctiSlovo("Zadej jmeno souboru bez pripony: ", 29);
    const std::string vystup = nazev + ".csv";
    std::cout << "\nUklada se do souboru " << vystup << "\n";

    std::ofstream fw;
    if (!otevri(fw, vystup)) {
        konec("Soubor " + vystup + " nelze otevrit");
    }
    std::string radka;
    radka.reserve(100);
    std::size_t q = 0;
    for (int i = 0; i < plnyUhel; i += k) {
        std::vector<double>& rada = pX[q];
        rada[0] = i;
        rada[1] = std::sin(rada[0] * pi / 180.0);
        radka.clear();
        pridejCislo(radka, 5, i);
        pridejCislo(radka, 10, rada[1], std::chars_format::fixed, 4);
        if (i != 0) {
            rada[2] = std::log(rada[0]);
            pridejCislo(radka, 10, rada[2], std::chars_format::fixed, 4);
        } else {
            pridejPole(radka, "-", 10);
        }
        radka.push_back('\n');
        std::cout.write(radka.data(), static_cast<std::streamsize>(radka.size()));
        std::replace(radka.begin(), radka.end(), '.', ',');
        fw.write(radka.data(), static_cast<std::streamsize>(radka.size()));
        ++q;
    }
    if (!fw.flush()) {
        konec("Soubor " + vystup + " nelze zapsat");
    }
    fw.close();
    if (fw.fail()) {
        konec("Soubor " + vystup + " nelze uzavrit");
    }
}

} // namespace

// Reads the step, then creates, exports and releases the table.
int main()
{
    nastavKonzoli();
    const int k = zeSouboru();
    if (k < 1) {
        konec("\nKrok " + std::to_string(k) + " nelze pouzit, musi byt alespon 1\n");
    }
    const int r = plnyUhel / k + 1;
    const int s = 3;
    std::cout << "\nKrok je " << k << "\n";

    Matice pA = vyroba2Dpole(r, s);
    doSouboru(pA, k);
    uvolni(pA);
    pockejNaEnter();
    return 0;
}
