// The platform layer for Windows. A console is read and written in UTF-16, so every
// letter works whatever its code page. Redirected output is in the console's code
// page (the ANSI one when there is no console). Redirected input is UTF-16 or UTF-8
// where a byte order mark says so; without one, each line is read as UTF-8, in the
// ANSI or in the OEM code page, whichever is most plausible, a tie going to UTF-8 and
// then to the code page of who wrote it: for a file the ANSI one (as Notepad and
// every Windows program that says "ANSI" saves it), for a pipe the console's (as
// cmd's echo writes it). Ctrl+Z ends the input, typed or redirected. File names and
// the command line reach the program from the system in UTF-16.
#include "kodovani.h"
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

// How much one read takes at the most.
constexpr DWORD kusVstupu = 4096;

// How much written text waits at the most before it is sent.
constexpr std::size_t prahVystupu = 4096;

// The messages of this layer (the documents for Windows users repeat them).
namespace zpravy {
constexpr std::string_view stiskniEnter = "Stiskni Enter pro ukonceni...";
} // namespace zpravy

// Returns UTF-16 from the system as the program's UTF-16, and back.
std::u16string zeSystemu(std::wstring_view text)
{
    return {text.begin(), text.end()};
}

std::wstring doSystemu(std::u16string_view text)
{
    return {text.begin(), text.end()};
}

// Converts text in a code page to UTF-8.
std::string zeStranky(std::string_view text, UINT stranka)
{
    if (text.empty()) {
        return {};
    }
    const int delka = static_cast<int>(text.size());
    const int znaku = MultiByteToWideChar(stranka, 0, text.data(), delka, nullptr, 0);
    std::wstring siroky(static_cast<std::size_t>(std::max(znaku, 0)), L'\0');
    MultiByteToWideChar(stranka, 0, text.data(), delka, siroky.data(), znaku);
    return kodovani::zUtf16(zeSystemu(siroky));
}

// Converts UTF-16 to a code page; a letter that the page lacks becomes '?' (not a
// letter that merely looks like it, as Windows' best fit would give).
std::string doStranky(std::wstring_view text, UINT stranka)
{
    if (text.empty()) {
        return {};
    }
    const int delka = static_cast<int>(text.size());
    const DWORD priznaky = WC_NO_BEST_FIT_CHARS;
    const int bajtu =
        WideCharToMultiByte(stranka, priznaky, text.data(), delka, nullptr, 0, nullptr, nullptr);
    std::string uzky(static_cast<std::size_t>(std::max(bajtu, 0)), '\0');
    WideCharToMultiByte(stranka, priznaky, text.data(), delka, uzky.data(), bajtu, nullptr,
                        nullptr);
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
    const std::wstring siroky = doSystemu(kodovani::doUtf16(radky));
    if (jeKonzole(proud)) {
        return zapisVse(std::wstring_view(siroky), [proud](const wchar_t* data, DWORD pocet) {
            DWORD zapsano = 0;
            return WriteConsoleW(proud, data, pocet, &zapsano, nullptr) != 0 ? zapsano : 0;
        });
    }
    const UINT stranka = strankaKonzole(GetConsoleOutputCP);
    const std::string bajty = stranka == CP_UTF8 ? radky : doStranky(siroky, stranka);
    return zapisVse(std::string_view(bajty), [proud](const char* data, DWORD pocet) {
        DWORD zapsano = 0;
        return WriteFile(proud, data, pocet, &zapsano, nullptr) != 0 ? zapsano : 0;
    });
}

// Returns the decoder of redirected input from a handle: without a byte order mark,
// each line is UTF-8, in the ANSI or in the OEM code page, whichever is most plausible;
// a tie goes to UTF-8, then to the page of who wrote it: for a pipe the console's input
// page, for a file (or anything else) the ANSI one.
kodovani::Dekoder dekoderVstupu(HANDLE vstup)
{
    const UINT prvni =
        GetFileType(vstup) == FILE_TYPE_PIPE ? strankaKonzole(GetConsoleCP) : GetACP();
    std::vector<UINT> stranky;
    std::vector<kodovani::Dekoder::Prevod> prevody;
    for (const UINT stranka : {prvni, GetACP(), GetOEMCP()}) {
        if (std::find(stranky.begin(), stranky.end(), stranka) == stranky.end()) {
            stranky.push_back(stranka);
            prevody.emplace_back(
                [stranka](std::string_view text) { return zeStranky(text, stranka); });
        }
    }
    return kodovani::Dekoder(std::move(prevody));
}

} // namespace

struct Konzole::Stav {
    HANDLE vstup = GetStdHandle(STD_INPUT_HANDLE);
    HANDLE vystup = GetStdHandle(STD_OUTPUT_HANDLE);

    // Standard output: text written and not yet sent, and whether everything
    // written so far got there.
    std::string cekajici;
    bool zapsano = true;

    // Standard input has ended, and a read of it failed.
    bool dosel = false;
    bool selhalo = false;
    // The first half of a surrogate pair that ended the last console read.
    std::wstring pulZnaku;
    // Redirected input, from its first read on.
    std::optional<kodovani::Dekoder> dekoder;

    // Reads the next piece of the console as UTF-16: a line, or a part of a long one.
    bool ctiKonzoli(std::wstring& kus);
    // Reads the next line of redirected input, or a part of a long one, in UTF-8.
    bool ctiPresmerovany(std::string& kus);
};

bool Konzole::Stav::ctiKonzoli(std::wstring& kus)
{
    kus.clear();
    if (!pridejPrectene(kus, [this](wchar_t* data, DWORD pocet, DWORD* precteno) {
            const bool precetl = ReadConsoleW(vstup, data, pocet, precteno, nullptr) != 0;
            selhalo = !precetl;
            return precetl;
        })) {
        return false;
    }
    kus.insert(0, pulZnaku);
    pulZnaku.clear();
    if (IS_HIGH_SURROGATE(kus.back()) != 0) {
        pulZnaku = kus.back();
        kus.pop_back();
    }
    // Ctrl+Z ends the input where it was typed; what stands before it still counts.
    const std::size_t ctrlZ = kus.find(static_cast<wchar_t>(kodovani::ctrlZ));
    if (ctrlZ != std::wstring::npos) {
        kus.erase(ctrlZ);
        dosel = true;
        return !kus.empty();
    }
    // A console line ends with CR LF; inside the program a line feed ends it.
    const std::size_t cr = kus.find(L"\r\n");
    if (cr != std::wstring::npos) {
        kus.erase(cr, 1);
    }
    return true;
}

bool Konzole::Stav::ctiPresmerovany(std::string& kus)
{
    if (!dekoder) {
        dekoder.emplace(dekoderVstupu(vstup));
    }
    for (;;) {
        if (std::optional<std::string> dalsi = dekoder->dalsi()) {
            kus = std::move(*dalsi);
            return true;
        }
        if (dekoder->vycerpano()) {
            return false;
        }
        std::string prectene;
        if (pridejPrectene(prectene, [this](char* data, DWORD pocet, DWORD* precteno) {
                if (ReadFile(vstup, data, pocet, precteno, nullptr) != 0) {
                    return true;
                }
                // A pipe whose writer has closed it ends so.
                selhalo = GetLastError() != ERROR_BROKEN_PIPE;
                return false;
            })) {
            dekoder->pridej(prectene);
        } else {
            dekoder->skonci();
        }
    }
}

Konzole::Konzole() : stav(std::make_unique<Stav>())
{
}

Konzole::~Konzole()
{
    odesli();
}

void Konzole::pis(std::string_view text)
{
    stav->cekajici.append(text);
    if (stav->cekajici.size() >= prahVystupu) {
        odesli();
    }
}

bool Konzole::odesli()
{
    stav->zapsano = zapis(stav->vystup, stav->cekajici) && stav->zapsano;
    stav->cekajici.clear();
    return stav->zapsano;
}

void Konzole::pisChybu(std::string_view text)
{
    odesli();
    zapis(GetStdHandle(STD_ERROR_HANDLE), text);
}

bool Konzole::ctiKus(std::string& kus)
{
    Stav& s = *stav;
    kus.clear();
    if (s.dosel) {
        return false;
    }
    bool dal = false;
    if (jeKonzole(s.vstup)) {
        std::wstring siroky;
        dal = s.ctiKonzoli(siroky);
        kus = kodovani::zUtf16(zeSystemu(siroky));
    } else {
        dal = s.ctiPresmerovany(kus);
    }
    s.dosel = s.dosel || !dal;
    return dal;
}

bool Konzole::vstupSelhal() const
{
    return stav->selhalo;
}

bool Konzole::pockejNaEnter()
{
    odesli();
    std::array<DWORD, 2> procesy{};
    if (!jeKonzole(stav->vstup) ||
        GetConsoleProcessList(procesy.data(), static_cast<DWORD>(procesy.size())) != 1) {
        return true;
    }
    // Where standard output fails, the request goes where its failure is reported.
    const std::string vyzva = "\n" + std::string(zpravy::stiskniEnter);
    if (stav->zapsano) {
        pis(vyzva);
        odesli();
    }
    if (!stav->zapsano) {
        zapis(GetStdHandle(STD_ERROR_HANDLE), vyzva);
    }
    FlushConsoleInputBuffer(stav->vstup);
    INPUT_RECORD udalost{};
    DWORD precteno = 0;
    while (ReadConsoleInputW(stav->vstup, &udalost, 1, &precteno) != 0 && precteno == 1) {
        const KEY_EVENT_RECORD& klavesa = udalost.Event.KeyEvent;
        if (udalost.EventType == KEY_EVENT && klavesa.bKeyDown != 0 &&
            klavesa.wVirtualKeyCode == VK_RETURN) {
            return true;
        }
    }
    return false;
}

bool Konzole::zavri()
{
    return odesli();
}

std::string_view jakNapoveda()
{
    return "tabulka.exe /?";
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
        vysledek.push_back(kodovani::zUtf16(zeSystemu(slova.get()[i])));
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
    if (jmeno.empty() || !kodovani::jeUtf8(jmeno)) {
        return std::nullopt;
    }
    const std::u16string utf16 = kodovani::doUtf16(jmeno);
    if (kodovani::maCiziDvojtecku(utf16) || kodovani::jeZarizeni(utf16)) {
        return std::nullopt;
    }
    return std::filesystem::path(doSystemu(utf16));
}

} // namespace platforma
