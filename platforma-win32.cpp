// The platform layer for Windows. A console is read and written in UTF-16, so every
// letter works whatever its code page. Redirected output is in the console's code
// page (the ANSI one when there is no console). Redirected input is UTF-16 or UTF-8
// where a byte order mark says so; without one, each line is UTF-8 when it is valid
// UTF-8 with a letter beyond ASCII, and in the code page otherwise. File names and
// the command line reach the program from the system in UTF-16.
#include "platforma.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <shellapi.h>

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
// call fails; zapis(data, count) returns how much it wrote, 0 on failure. Returns
// false when the call failed.
template <typename Znak, typename Zapis>
bool zapisVse(std::basic_string_view<Znak> text, Zapis zapis)
{
    constexpr std::size_t kus = 8192;
    while (!text.empty()) {
        const DWORD zapsano = zapis(text.data(), static_cast<DWORD>(std::min(text.size(), kus)));
        if (zapsano == 0) {
            return false;
        }
        text.remove_prefix(zapsano);
    }
    return true;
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
// UTF-16, elsewhere in the console's output code page, or the ANSI one. Returns
// false when the text could not be written.
bool zapis(HANDLE proud, std::string_view text)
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
        return zapisVse(std::wstring_view(siroky), [proud](const wchar_t* data, DWORD pocet) {
            DWORD zapsano = 0;
            return WriteConsoleW(proud, data, pocet, &zapsano, nullptr) != 0 ? zapsano : 0;
        });
    }
    const UINT stranka = strankaKonzole(GetConsoleOutputCP);
    const std::string bajty = stranka == CP_UTF8 ? radky : zUtf16(siroky, stranka);
    return zapisVse(std::string_view(bajty), [proud](const char* data, DWORD pocet) {
        DWORD zapsano = 0;
        return WriteFile(proud, data, pocet, &zapsano, nullptr) != 0 ? zapsano : 0;
    });
}

// Tells whether a name holds a colon that names no drive, one anywhere but right
// after a drive letter at its start: NTFS takes the rest for a stream of the file
// named before the colon, which the user would never find.
bool maCiziDvojtecku(std::wstring_view jmeno)
{
    const bool disk =
        jmeno.size() >= 2 && jmeno[1] == L':' &&
        ((jmeno[0] >= L'A' && jmeno[0] <= L'Z') || (jmeno[0] >= L'a' && jmeno[0] <= L'z'));
    return jmeno.find(L':', disk ? 2 : 0) != std::wstring_view::npos;
}

// Tells whether Windows takes a file name (with no colon but that of a drive) for a
// device: its last component up to the first dot is CON, NUL, COM1 and the like.
bool jeZarizeni(std::wstring jmeno)
{
    jmeno.erase(0, jmeno.find_last_of(L"\\/:") + 1);
    jmeno.erase(std::min(jmeno.find(L'.'), jmeno.size()));
    std::transform(jmeno.begin(), jmeno.end(), jmeno.begin(), [](wchar_t c) {
        return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - L'a' + L'A') : c;
    });
    if (jmeno == L"CON" || jmeno == L"PRN" || jmeno == L"AUX" || jmeno == L"NUL" ||
        jmeno == L"CONIN$" || jmeno == L"CONOUT$") {
        return true;
    }
    return jmeno.size() == 4 &&
           (jmeno.compare(0, 3, L"COM") == 0 || jmeno.compare(0, 3, L"LPT") == 0) &&
           ((jmeno[3] >= L'0' && jmeno[3] <= L'9') || jmeno[3] == L'\u00B9' ||
            jmeno[3] == L'\u00B2' || jmeno[3] == L'\u00B3');
}

// How redirected input is stored: in bytes (UTF-8, or a code page decided line by
// line), in UTF-8 as a byte order mark says, or in UTF-16.
enum class Kodovani { bajty, utf8, utf16le, utf16be };

// Reads the byte order mark that may start redirected input, takes it out of the
// text and returns what it says.
Kodovani ctiZnacku(std::string& text)
{
    if (text.compare(0, znackaUtf8.size(), znackaUtf8) == 0) {
        text.erase(0, znackaUtf8.size());
        return Kodovani::utf8;
    }
    if (text.compare(0, 2, "\xFF\xFE") == 0 || text.compare(0, 2, "\xFE\xFF") == 0) {
        const Kodovani kodovani = text[0] == '\xFF' ? Kodovani::utf16le : Kodovani::utf16be;
        text.erase(0, 2);
        return kodovani;
    }
    return Kodovani::bajty;
}

// Returns how many bytes at the end of text begin a UTF-8 letter that they do not
// complete, 0 when the text ends with a whole letter or a byte that starts none.
std::size_t neuplnyKonec(std::string_view text)
{
    for (std::size_t od = 1; od <= std::min<std::size_t>(3, text.size()); ++od) {
        const int bajt = static_cast<unsigned char>(text[text.size() - od]);
        if (bajt >= 0x80 && bajt <= 0xBF) {
            continue;
        }
        const std::size_t delka = bajt >= 0xF0 ? 4 : bajt >= 0xE0 ? 3 : bajt >= 0xC2 ? 2 : 1;
        return od < delka ? od : 0;
    }
    return 0;
}

// Takes the first line of text, with its line feed, or all of it when it holds no
// line feed; then, while more may follow, without a letter broken off at its end.
std::string vezmiRadku(std::string& text, bool dalsi)
{
    std::size_t delka = text.find('\n');
    if (delka != std::string::npos) {
        ++delka;
    } else {
        delka = text.size() - (dalsi ? neuplnyKonec(text) : 0);
    }
    std::string radka = text.substr(0, delka);
    text.erase(0, delka);
    return radka;
}

// Tells whether bytes are UTF-8 with a letter beyond ASCII, which text in a Czech
// code page practically never is.
bool jeUtf8(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), [](char znak) { return (znak & 0x80) != 0; }) &&
           doUtf16(text, CP_UTF8, MB_ERR_INVALID_CHARS).has_value();
}

} // namespace

struct Konzole::Stav {
    HANDLE vstup = GetStdHandle(STD_INPUT_HANDLE);
    HANDLE vystup = GetStdHandle(STD_OUTPUT_HANDLE);
    // Text written and not yet sent.
    std::string cekajici;
    // Everything written to standard output so far got there.
    bool zapsano = true;
    // Redirected input read and not yet handed on, as it came; in UTF-16, what has
    // already been turned into UTF-8 and not yet handed on.
    std::string surovy;
    std::string prevedeny;
    // Nothing of standard input has been handed on yet.
    bool zacatek = true;
    // How the redirected input is stored, as its start says.
    Kodovani kodovani = Kodovani::bajty;
    // The last read of redirected input found its end.
    bool konecCteni = false;
    // Standard input has ended.
    bool konec = false;
    // The next console read starts a line.
    bool zacatekRadky = true;
    // The first half of a surrogate pair that ended the last console read.
    std::wstring pulZnaku;

    // Reads the next piece of the console as UTF-16: a line, or a part of a long one.
    bool ctiKonzoli(std::wstring& kus);
    // Reads the next line of redirected input, or a part of a long one, in UTF-8.
    bool ctiPresmerovany(std::string& kus);
    // Adds to surovy what one read of redirected input gives; false at its end.
    bool ctiDal();
    // Turns the whole UTF-16 code units of surovy into UTF-8 at the end of prevedeny,
    // but for a first half of a surrogate pair that more input may complete.
    void prevedUtf16();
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

bool Konzole::Stav::ctiDal()
{
    konecCteni =
        konecCteni || !pridejPrectene(surovy, [this](char* data, DWORD pocet, DWORD* precteno) {
            return ReadFile(vstup, data, pocet, precteno, nullptr) != 0;
        });
    return !konecCteni;
}

void Konzole::Stav::prevedUtf16()
{
    std::wstring jednotky;
    std::size_t bajtu = 0;
    for (; bajtu + 1 < surovy.size(); bajtu += 2) {
        const auto prvni = static_cast<unsigned char>(surovy[bajtu]);
        const auto druhy = static_cast<unsigned char>(surovy[bajtu + 1]);
        jednotky.push_back(static_cast<wchar_t>(
            kodovani == Kodovani::utf16le ? druhy << 8 | prvni : prvni << 8 | druhy));
    }
    if (!konecCteni && !jednotky.empty() && IS_HIGH_SURROGATE(jednotky.back()) != 0) {
        jednotky.pop_back();
        bajtu -= 2;
    }
    surovy.erase(0, bajtu);
    prevedeny += zUtf16(jednotky, CP_UTF8);
}

bool Konzole::Stav::ctiPresmerovany(std::string& kus)
{
    if (zacatek) {
        while (surovy.size() < znackaUtf8.size() && ctiDal()) {
        }
        kodovani = ctiZnacku(surovy);
        zacatek = false;
    }
    const bool utf16 = kodovani == Kodovani::utf16le || kodovani == Kodovani::utf16be;
    // UTF-16 is handed on from what has been turned into UTF-8 so far.
    std::string& text = utf16 ? prevedeny : surovy;
    const auto preved = [this, utf16]() {
        if (utf16) {
            prevedUtf16();
        }
    };
    preved();
    while (text.find('\n') == std::string::npos && text.size() < kusVstupu && !konecCteni) {
        ctiDal();
        preved();
    }
    if (text.empty()) {
        return false;
    }
    const std::string radka = vezmiRadku(text, !konecCteni);
    const UINT stranka = strankaKonzole(GetConsoleCP);
    if (kodovani != Kodovani::bajty || stranka == CP_UTF8 || jeUtf8(radka)) {
        kus = radka;
    } else {
        kus = zUtf16(doUtf16(radka, stranka, 0).value_or(std::wstring()), CP_UTF8);
    }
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

bool Konzole::dopis()
{
    stav->zapsano = zapis(stav->vystup, stav->cekajici) && stav->zapsano;
    stav->cekajici.clear();
    return stav->zapsano;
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
    } else {
        s.konec = !s.ctiPresmerovany(kus);
    }
    return !s.konec;
}

void Konzole::pockejNaEnter()
{
    dopis();
    std::array<DWORD, 2> procesy{};
    if (!jeKonzole(stav->vstup) ||
        GetConsoleProcessList(procesy.data(), static_cast<DWORD>(procesy.size())) != 1) {
        return;
    }
    // Where standard output fails, the request goes where its failure was reported.
    const std::string_view vyzva = "\nStiskni Enter pro ukonceni...";
    if (stav->zapsano) {
        pis(vyzva);
        dopis();
    } else {
        zapis(GetStdHandle(STD_ERROR_HANDLE), vyzva);
    }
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

bool Konzole::zavri()
{
    return dopis();
}

std::vector<std::string> argumenty(int /*argc*/, char** /*argv*/)
{
    // argv comes in the ANSI code page, which lacks most letters; the command line
    // itself is UTF-16.
    struct Uvolni {
        void operator()(LPWSTR* slova) const
        {
            LocalFree(slova);
        }
    };
    int pocet = 0;
    const std::unique_ptr<LPWSTR, Uvolni> slova(CommandLineToArgvW(GetCommandLineW(), &pocet));
    std::vector<std::string> vysledek;
    for (int i = 1; slova && i < pocet; ++i) {
        vysledek.push_back(zUtf16(slova.get()[i], CP_UTF8));
    }
    return vysledek;
}

std::optional<std::filesystem::path> slozkaProgramu()
{
    std::wstring program(MAX_PATH, L'\0');
    for (;;) {
        const DWORD delka =
            GetModuleFileNameW(nullptr, program.data(), static_cast<DWORD>(program.size()));
        if (delka == 0) {
            return std::nullopt;
        }
        if (delka < program.size()) {
            program.resize(delka);
            return std::filesystem::path(program).parent_path();
        }
        program.resize(program.size() * 2);
    }
}

std::optional<std::filesystem::path> cesta(const std::string& jmeno)
{
    const std::optional<std::wstring> siroke = doUtf16(jmeno, CP_UTF8, MB_ERR_INVALID_CHARS);
    if (!siroke || siroke->empty() || maCiziDvojtecku(*siroke) || jeZarizeni(*siroke)) {
        return std::nullopt;
    }
    return std::filesystem::path(*siroke);
}

} // namespace platforma
