// The platform layer for Windows. A console is read and written in UTF-16, so every
// letter works whatever its code page; redirected input and output are in the
// console's code page (the ANSI one when there is no console), or UTF-8 where a byte
// order mark says so. File names reach the system in UTF-16.
#include "platforma.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <algorithm>
#include <array>

namespace platforma {

namespace {

constexpr std::string_view znackaUtf8 = "\xEF\xBB\xBF";

// Ctrl+Z, which at the start of a console line ends the input.
constexpr wchar_t ctrlZ = L'\x1A';

// How much one read takes at the most.
constexpr DWORD kusVstupu = 4096;

// Converts text in a code page to UTF-16; with MB_ERR_INVALID_CHARS among the
// flags, text that is not valid in that code page gives nothing.
std::optional<std::wstring> doUtf16(std::string_view text, UINT stranka, DWORD priznaky)
{
    if (text.empty()) {
        return std::wstring();
    }
    const int delka = static_cast<int>(text.size());
    const int znaku = MultiByteToWideChar(stranka, priznaky, text.data(), delka, nullptr, 0);
    if (znaku == 0) {
        return std::nullopt;
    }
    std::wstring siroky(static_cast<std::size_t>(znaku), L'\0');
    MultiByteToWideChar(stranka, priznaky, text.data(), delka, siroky.data(), znaku);
    return siroky;
}

// Converts UTF-16 to a code page; a letter that the page lacks becomes '?', and a
// lone surrogate the replacement character of UTF-8.
std::string zUtf16(std::wstring_view text, UINT stranka)
{
    if (text.empty()) {
        return {};
    }
    const int delka = static_cast<int>(text.size());
    const int bajtu =
        WideCharToMultiByte(stranka, 0, text.data(), delka, nullptr, 0, nullptr, nullptr);
    std::string uzky(static_cast<std::size_t>(std::max(bajtu, 0)), '\0');
    WideCharToMultiByte(stranka, 0, text.data(), delka, uzky.data(), bajtu, nullptr, nullptr);
    return uzky;
}

// Returns the code page of a console's input or output, or the ANSI code page when
// the program has no console.
UINT strankaKonzole(UINT (*stranka)())
{
    const UINT konzole = stranka();
    return konzole != 0 ? konzole : GetACP();
}

// Tells whether a handle is a console.
bool jeKonzole(HANDLE proud)
{
    DWORD rezim = 0;
    return GetConsoleMode(proud, &rezim) != 0;
}

// Hands text to a writing call piece by piece until all of it is written or the
// call fails; zapis(data, count) returns how much it wrote, 0 on failure.
template <typename Znak, typename Zapis>
void zapisVse(std::basic_string_view<Znak> text, Zapis zapis)
{
    constexpr std::size_t kus = 8192;
    while (!text.empty()) {
        const DWORD zapsano = zapis(text.data(), static_cast<DWORD>(std::min(text.size(), kus)));
        if (zapsano == 0) {
            return;
        }
        text.remove_prefix(zapsano);
    }
}

// Appends to text what one call of a reading function gives, at most kusVstupu
// characters; cteni(data, count, &read) returns false on failure. Returns false when
// the call fails or gives nothing, which is the end of the input.
template <typename Znak, typename Cteni>
bool pridejPrectene(std::basic_string<Znak>& text, Cteni cteni)
{
    std::array<Znak, kusVstupu> buffer{};
    DWORD precteno = 0;
    if (!cteni(buffer.data(), static_cast<DWORD>(buffer.size()), &precteno) || precteno == 0) {
        return false;
    }
    text.append(buffer.data(), precteno);
    return true;
}

// Writes UTF-8 text to a standard handle with CR LF line ends: to a console in
// UTF-16, elsewhere in the console's output code page, or the ANSI one.
void zapis(HANDLE proud, std::string_view text)
{
    std::string radky;
    radky.reserve(text.size() + text.size() / 16);
    for (const char znak : text) {
        if (znak == '\n') {
            radky.push_back('\r');
        }
        radky.push_back(znak);
    }
    const std::wstring siroky = doUtf16(radky, CP_UTF8, 0).value_or(std::wstring());
    if (jeKonzole(proud)) {
        zapisVse(std::wstring_view(siroky), [proud](const wchar_t* data, DWORD pocet) {
            DWORD zapsano = 0;
            return WriteConsoleW(proud, data, pocet, &zapsano, nullptr) != 0 ? zapsano : 0;
        });
        return;
    }
    const UINT stranka = strankaKonzole(GetConsoleOutputCP);
    const std::string bajty = stranka == CP_UTF8 ? radky : zUtf16(siroky, stranka);
    zapisVse(std::string_view(bajty), [proud](const char* data, DWORD pocet) {
        DWORD zapsano = 0;
        return WriteFile(proud, data, pocet, &zapsano, nullptr) != 0 ? zapsano : 0;
    });
}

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

} // namespace

struct Konzole::Stav {
    HANDLE vstup = GetStdHandle(STD_INPUT_HANDLE);
    HANDLE vystup = GetStdHandle(STD_OUTPUT_HANDLE);
    // Text written and not yet sent.
    std::string cekajici;
    // Redirected input read and not yet handed on, as it came.
    std::string surovy;
    // Nothing of standard input has been handed on yet.
    bool zacatek = true;
    // The redirected input is UTF-8: it starts with a byte order mark.
    bool utf8 = false;
    // Standard input has ended.
    bool konec = false;
    // The next console read starts a line.
    bool zacatekRadky = true;
    // The first half of a surrogate pair that ended the last console read.
    std::wstring pulZnaku;

    // Reads the next piece of the console as UTF-16: a line, or a part of a long one.
    bool ctiKonzoli(std::wstring& kus);
};

bool Konzole::Stav::ctiKonzoli(std::wstring& kus)
{
    kus.clear();
    if (!pridejPrectene(kus, [this](wchar_t* data, DWORD pocet, DWORD* precteno) {
            return ReadConsoleW(vstup, data, pocet, precteno, nullptr) != 0;
        })) {
        return false;
    }
    kus.insert(0, pulZnaku);
    pulZnaku.clear();
    if (IS_HIGH_SURROGATE(kus.back()) != 0) {
        pulZnaku = kus.back();
        kus.pop_back();
    }
    if (zacatekRadky && !kus.empty() && kus.front() == ctrlZ) {
        return false;
    }
    // A console line ends with CR LF; inside the program a line feed ends it.
    const std::size_t cr = kus.find(L"\r\n");
    if (cr != std::wstring::npos) {
        kus.erase(cr, 1);
    }
    zacatekRadky = !kus.empty() && kus.back() == L'\n';
    return true;
}

Konzole::Konzole() : stav(std::make_unique<Stav>())
{
}

Konzole::~Konzole()
{
    dopis();
}

void Konzole::pis(std::string_view text)
{
    stav->cekajici.append(text);
    if (stav->cekajici.size() >= kusVstupu) {
        dopis();
    }
}

void Konzole::dopis()
{
    zapis(stav->vystup, stav->cekajici);
    stav->cekajici.clear();
}

void Konzole::pisChybu(std::string_view text)
{
    dopis();
    zapis(GetStdHandle(STD_ERROR_HANDLE), text);
}

bool Konzole::ctiKus(std::string& kus)
{
    Stav& s = *stav;
    kus.clear();
    if (s.konec) {
        return false;
    }
    if (jeKonzole(s.vstup)) {
        std::wstring siroky;
        s.konec = !s.ctiKonzoli(siroky);
        kus = zUtf16(siroky, CP_UTF8);
        return !s.konec;
    }
    // Redirected: wait for enough bytes to see a byte order mark, then hand on a line.
    const auto ctiSoubor = [&s](char* data, DWORD pocet, DWORD* precteno) {
        return ReadFile(s.vstup, data, pocet, precteno, nullptr) != 0;
    };
    while ((s.zacatek && s.surovy.size() < znackaUtf8.size()) ||
           s.surovy.find('\n') == std::string::npos) {
        if (s.surovy.size() >= kusVstupu || !pridejPrectene(s.surovy, ctiSoubor)) {
            break;
        }
    }
    if (s.zacatek && s.surovy.compare(0, znackaUtf8.size(), znackaUtf8) == 0) {
        s.utf8 = true;
        s.surovy.erase(0, znackaUtf8.size());
    }
    s.zacatek = false;
    if (s.surovy.empty()) {
        s.konec = true;
        return false;
    }
    const std::size_t konecRadky = std::min(s.surovy.find('\n'), s.surovy.size() - 1) + 1;
    const std::string radka = s.surovy.substr(0, konecRadky);
    s.surovy.erase(0, konecRadky);
    const UINT stranka = strankaKonzole(GetConsoleCP);
    if (s.utf8 || stranka == CP_UTF8) {
        kus = radka;
    } else {
        kus = zUtf16(doUtf16(radka, stranka, 0).value_or(std::wstring()), CP_UTF8);
    }
    return true;
}

void Konzole::pockejNaEnter()
{
    dopis();
    std::array<DWORD, 2> procesy{};
    if (!jeKonzole(stav->vstup) ||
        GetConsoleProcessList(procesy.data(), static_cast<DWORD>(procesy.size())) != 1) {
        return;
    }
    pis("\nStiskni Enter pro ukonceni...");
    dopis();
    FlushConsoleInputBuffer(stav->vstup);
    INPUT_RECORD udalost{};
    DWORD precteno = 0;
    while (ReadConsoleInputW(stav->vstup, &udalost, 1, &precteno) != 0 && precteno == 1) {
        const KEY_EVENT_RECORD& klavesa = udalost.Event.KeyEvent;
        if (udalost.EventType == KEY_EVENT && klavesa.bKeyDown != 0 &&
            klavesa.wVirtualKeyCode == VK_RETURN) {
            return;
        }
    }
}

std::vector<std::string> argumenty(int argc, char** argv)
{
    std::vector<std::string> vysledek;
    for (int i = 1; i < argc; ++i) {
        vysledek.push_back(zUtf16(doUtf16(argv[i], CP_ACP, 0).value_or(std::wstring()), CP_UTF8));
    }
    return vysledek;
}

std::optional<std::filesystem::path> cesta(const std::string& jmeno)
{
    const std::optional<std::wstring> siroke = doUtf16(jmeno, CP_UTF8, MB_ERR_INVALID_CHARS);
    if (!siroke || siroke->empty() || jeZarizeni(*siroke)) {
        return std::nullopt;
    }
    return std::filesystem::path(*siroke);
}

} // namespace platforma
