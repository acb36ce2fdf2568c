// The platform layer for Windows. A console is read and written in UTF-16, so every
// letter works whatever its code page. Redirected output is in the console's code
// page (the ANSI one when there is no console). Redirected input is UTF-16 or UTF-8
// where a byte order mark says so; without one, each line is read as UTF-8, in the
// ANSI or in the OEM code page, whichever is most plausible, a tie going to UTF-8 and
// then to the code page of who wrote it: for a file the ANSI one (as Notepad and
// every Windows program that says "ANSI" saves it), for a pipe the console's (as
// cmd's echo writes it). Ctrl+Z ends the input, typed or redirected. File names and
// the command line reach the program from the system in UTF-16. Every system call
// goes through the table of volani.h.
#include "kodovani.h"
#include "platforma.h"
#include "volani.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <new>
#include <utility>

namespace platforma {

namespace {

// How many bytes of UTF-8 one piece of written text holds at the most: with its line
// feeds made CR LF, in UTF-16 and then in any code page, it fits the buffers of
// zapisKus.
constexpr std::size_t kusZapisu = velikostKusu / 4;

// A conversion of what was read that the system refuses: the input ends there, as
// when a read of it fails.
struct PrevodSelhal {};

// Returns UTF-16 from the system as the program's UTF-16, and back.
std::u16string zeSystemu(std::wstring_view text)
{
    return {text.begin(), text.end()};
}

std::wstring doSystemu(std::u16string_view text)
{
    return {text.begin(), text.end()};
}

// Converts text in a code page to UTF-8; throws PrevodSelhal when the system cannot.
std::string zeStranky(std::string_view text, UINT stranka)
{
    if (text.empty()) {
        return {};
    }
    const int delka = static_cast<int>(text.size());
    const int znaku = volani().MultiByteToWideChar(stranka, 0, text.data(), delka, nullptr, 0);
    std::wstring siroky(static_cast<std::size_t>(std::max(znaku, 0)), L'\0');
    if (znaku <= 0 || volani().MultiByteToWideChar(stranka, 0, text.data(), delka, siroky.data(),
                                                   znaku) != znaku) {
        throw PrevodSelhal{};
    }
    return kodovani::zUtf16(zeSystemu(siroky));
}

// Converts UTF-16 to a code page into the buffer and returns how many bytes it took,
// 0 when the system cannot. A letter that the page lacks becomes '?' (not a letter
// that merely looks like it, as Windows' best fit would give), where the page takes
// that flag; some refuse it (50220, 54936, 65000 and others), and convert without.
template <std::size_t N>
std::size_t doStranky(std::wstring_view text, UINT stranka, std::array<char, N>& bajty)
{
    int bajtu = 0;
    for (const DWORD priznaky : {static_cast<DWORD>(WC_NO_BEST_FIT_CHARS), DWORD{0}}) {
        bajtu = volani().WideCharToMultiByte(stranka, priznaky, text.data(),
                                             static_cast<int>(text.size()), bajty.data(),
                                             static_cast<int>(bajty.size()), nullptr, nullptr);
        if (bajtu > 0 || GetLastError() != ERROR_INVALID_FLAGS) {
            break;
        }
    }
    return static_cast<std::size_t>(std::max(bajtu, 0));
}

// Returns the code page of a console's input or output, or the ANSI code page when
// the program has no console.
UINT strankaKonzole(UINT(WINAPI* stranka)())
{
    const UINT konzole = stranka();
    return konzole != 0 ? konzole : volani().GetACP();
}

// Tells whether a handle is a console.
bool jeKonzole(HANDLE proud)
{
    DWORD rezim = 0;
    return volani().GetConsoleMode(proud, &rezim) != 0;
}

// Hands count characters to a writing call until all of them are written or the call
// fails; zapis(data, count, &written) returns false on failure. Returns false when
// the call failed.
template <typename Znak, typename Zapis>
bool zapisVse(const Znak* data, std::size_t pocet, Zapis zapis)
{
    while (pocet > 0) {
        DWORD zapsano = 0;
        if (!zapis(data, static_cast<DWORD>(pocet), &zapsano) || zapsano == 0) {
            return false;
        }
        data += zapsano;
        pocet -= std::min<std::size_t>(zapsano, pocet);
    }
    return true;
}

// Writes bytes to a handle as they are.
bool zapisBajty(HANDLE proud, std::string_view bajty)
{
    return zapisVse(bajty.data(), bajty.size(),
                    [proud](const char* data, DWORD pocet, DWORD* zapsano) {
                        return volani().WriteFile(proud, data, pocet, zapsano, nullptr) != 0;
                    });
}

// Hands UTF-8 text to kus piece by piece, each of whole characters with its line
// feeds made CR LF, in a buffer of its own; returns false as soon as kus does.
template <typename Kus> bool poKusech(std::string_view text, Kus kus)
{
    while (!text.empty()) {
        std::string_view cast = text.substr(0, kusZapisu);
        if (cast.size() < text.size()) {
            cast.remove_suffix(kodovani::neuplnyKonec(cast));
        }
        text.remove_prefix(cast.size());
        std::array<char, 2 * kusZapisu> radky{};
        std::size_t delka = 0;
        for (const char znak : cast) {
            if (znak == '\n') {
                radky.at(delka++) = '\r';
            }
            radky.at(delka++) = znak;
        }
        if (!kus(std::string_view(radky.data(), delka))) {
            return false;
        }
    }
    return true;
}

// Writes a piece of UTF-8 text to a handle: to a console in UTF-16, in one call,
// elsewhere in the code page. Returns false when it could not be converted or
// written.
bool zapisKus(HANDLE proud, bool konzole, UINT stranka, std::string_view radky)
{
    if (!konzole && stranka == CP_UTF8) {
        return zapisBajty(proud, radky);
    }
    std::array<wchar_t, 2 * kusZapisu> siroky{};
    const int znaku =
        volani().MultiByteToWideChar(CP_UTF8, 0, radky.data(), static_cast<int>(radky.size()),
                                     siroky.data(), static_cast<int>(siroky.size()));
    if (znaku <= 0) {
        return false;
    }
    if (konzole) {
        return zapisVse(siroky.data(), static_cast<std::size_t>(znaku),
                        [proud](const wchar_t* data, DWORD pocet, DWORD* zapsano) {
                            return volani().WriteConsoleW(proud, data, pocet, zapsano, nullptr) !=
                                   0;
                        });
    }
    // Room for the longest bytes of any code page: ISO 2022 may switch its letters
    // on and off around every one.
    std::array<char, kusZapisu * 2 * 8> bajty{};
    const std::size_t bajtu = doStranky(
        std::wstring_view(siroky.data(), static_cast<std::size_t>(znaku)), stranka, bajty);
    return bajtu > 0 && zapisBajty(proud, std::string_view(bajty.data(), bajtu));
}

// Writes UTF-8 text to a handle with CR LF line ends: to a console in UTF-16,
// elsewhere in the console's output code page, or the ANSI one. Returns false when
// the text could not be converted or written.
bool zapis(HANDLE proud, std::string_view text)
{
    const bool konzole = jeKonzole(proud);
    const UINT stranka = strankaKonzole(volani().GetConsoleOutputCP);
    return poKusech(text, [proud, konzole, stranka](std::string_view radky) {
        return zapisKus(proud, konzole, stranka, radky);
    });
}

// A handle that the program opened, closed when it goes.
struct Rukojet {
    HANDLE rukojet = INVALID_HANDLE_VALUE;

    Rukojet() = default;
    explicit Rukojet(HANDLE otevrena) : rukojet(otevrena)
    {
    }
    ~Rukojet()
    {
        zavri();
    }
    Rukojet(const Rukojet&) = delete;
    Rukojet& operator=(const Rukojet&) = delete;
    Rukojet(Rukojet&&) = delete;
    Rukojet& operator=(Rukojet&&) = delete;

    // Tells whether it is open.
    bool otevrena() const
    {
        return rukojet != INVALID_HANDLE_VALUE;
    }
    // Closes it; returns false when the close fails.
    bool zavri()
    {
        return !otevrena() ||
               volani().CloseHandle(std::exchange(rukojet, INVALID_HANDLE_VALUE)) != 0;
    }
};

// Returns the decoder of redirected input from a handle: without a byte order mark,
// each line is UTF-8, in the ANSI or in the OEM code page, whichever is most plausible;
// a tie goes to UTF-8, then to the page of who wrote it: for a pipe the console's input
// page, for a file (or anything else) the ANSI one.
kodovani::Dekoder dekoderVstupu(HANDLE vstup)
{
    const UINT prvni = volani().GetFileType(vstup) == FILE_TYPE_PIPE
                           ? strankaKonzole(volani().GetConsoleCP)
                           : volani().GetACP();
    std::vector<UINT> stranky;
    std::vector<kodovani::Dekoder::Prevod> prevody;
    for (const UINT stranka : {prvni, volani().GetACP(), volani().GetOEMCP()}) {
        if (std::find(stranky.begin(), stranky.end(), stranka) == stranky.end()) {
            stranky.push_back(stranka);
            prevody.emplace_back(
                [stranka](std::string_view text) { return zeStranky(text, stranka); });
        }
    }
    return kodovani::Dekoder(std::move(prevody));
}

// Appends to text what one call of a reading function gives, at most velikostKusu
// characters; cteni(data, count, &read) returns false on failure. Returns false when
// the call fails or gives nothing, which is the end of the input.
template <typename Znak, typename Cteni>
bool pridejPrectene(std::basic_string<Znak>& text, Cteni cteni)
{
    std::array<Znak, velikostKusu> buffer{};
    DWORD precteno = 0;
    if (!cteni(buffer.data(), static_cast<DWORD>(buffer.size()), &precteno) || precteno == 0) {
        return false;
    }
    text.append(buffer.data(), precteno);
    return true;
}

// Returns the path of the file that a UTF-8 name stands for, or nothing when Windows
// cannot take the name as the name of a file (see Soubor::otevri).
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

// Returns which file on disk a handle stands for, or nothing for any other handle. The
// ID needs no right of access, so a standard handle open only for writing tells it.
std::optional<Totoznost> totoznostRukojeti(HANDLE rukojet)
{
    FILE_ID_INFO udaje{};
    if (volani().GetFileType(rukojet) != FILE_TYPE_DISK ||
        volani().GetFileInformationByHandleEx(rukojet, FileIdInfo, &udaje, sizeof udaje) == 0) {
        return std::nullopt;
    }
    Totoznost totoznost{udaje.VolumeSerialNumber, {}};
    std::memcpy(totoznost.soubor.data(), udaje.FileId.Identifier, sizeof totoznost.soubor);
    return totoznost;
}

// Tells whether a file is the one that a standard handle stands for. Wine gives a
// handle that it has from a Unix shell no volume (serial number 0); there the ID
// alone tells.
bool jeStandardni(const Totoznost& soubor, DWORD ktery)
{
    const std::optional<Totoznost> standardni = totoznostRukojeti(volani().GetStdHandle(ktery));
    return standardni && standardni->soubor == soubor.soubor &&
           (standardni->svazek == 0 || standardni->svazek == soubor.svazek);
}

} // namespace

void proudy::priprav()
{
    // Handles that the run started without are no file the run opens: a write to
    // them fails when it is made.
}

bool proudy::zapis(Cil cil, std::string_view text)
{
    if (cil == Cil::okno) {
        const Rukojet konzole(volani().CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                                   FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                                   OPEN_EXISTING, 0, nullptr));
        return konzole.otevrena() && platforma::zapis(konzole.rukojet, text);
    }
    return platforma::zapis(
        volani().GetStdHandle(cil == Cil::chyba ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE), text);
}

bool proudy::zavriVystup()
{
    return true;
}

proudy::Okno proudy::okno()
{
    std::array<DWORD, 2> procesy{};
    if (!jeKonzole(volani().GetStdHandle(STD_INPUT_HANDLE)) ||
        volani().GetConsoleProcessList(procesy.data(), static_cast<DWORD>(procesy.size())) != 1) {
        return Okno::zadne;
    }
    return jeKonzole(volani().GetStdHandle(STD_OUTPUT_HANDLE)) ? Okno::vystup : Okno::jinde;
}

bool proudy::cekejNaEnter()
{
    const HANDLE vstup = volani().GetStdHandle(STD_INPUT_HANDLE);
    volani().FlushConsoleInputBuffer(vstup);
    INPUT_RECORD udalost{};
    DWORD precteno = 0;
    while (volani().ReadConsoleInputW(vstup, &udalost, 1, &precteno) != 0 && precteno == 1) {
        const KEY_EVENT_RECORD& klavesa = udalost.Event.KeyEvent;
        if (udalost.EventType == KEY_EVENT && klavesa.bKeyDown != 0 &&
            klavesa.wVirtualKeyCode == VK_RETURN) {
            return true;
        }
    }
    return false;
}

struct proudy::Vstup::Stav {
    HANDLE vstup = volani().GetStdHandle(STD_INPUT_HANDLE);

    // Standard input has ended, a read of it failed, and the last piece of redirected
    // input handed on ended inside a line.
    bool dosel = false;
    bool selhalo = false;
    bool uprostredRadky = false;
    // The first half of a surrogate pair that ended the last console read.
    std::wstring pulZnaku;
    // Redirected input, from its first read on.
    std::optional<kodovani::Dekoder> dekoder;

    // Reads the next piece of the console as UTF-16: a line, or a part of a long one.
    bool ctiKonzoli(std::wstring& kus);
    // Reads the next line of redirected input, or a part of a long one, in UTF-8.
    bool ctiPresmerovany(std::string& kus);
};

bool proudy::Vstup::Stav::ctiKonzoli(std::wstring& kus)
{
    kus.clear();
    if (!pridejPrectene(kus, [this](wchar_t* data, DWORD pocet, DWORD* precteno) {
            const bool precetl = volani().ReadConsoleW(vstup, data, pocet, precteno, nullptr) != 0;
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

bool proudy::Vstup::Stav::ctiPresmerovany(std::string& kus)
{
    try {
        if (!dekoder) {
            dekoder.emplace(dekoderVstupu(vstup));
        }
        for (;;) {
            if (std::optional<std::string> dalsi = dekoder->dalsi()) {
                kus = std::move(*dalsi);
                uprostredRadky = kus.back() != '\n';
                return true;
            }
            if (dekoder->vycerpano()) {
                return false;
            }
            std::string prectene;
            if (pridejPrectene(prectene, [this](char* data, DWORD pocet, DWORD* precteno) {
                    if (volani().ReadFile(vstup, data, pocet, precteno, nullptr) != 0) {
                        return true;
                    }
                    // A message of a message-mode pipe longer than the buffer comes
                    // in several reads, each of which says so; a pipe whose writer
                    // has closed it ends so.
                    const DWORD chyba = GetLastError();
                    selhalo = chyba != ERROR_BROKEN_PIPE && chyba != ERROR_MORE_DATA;
                    return chyba == ERROR_MORE_DATA;
                })) {
                dekoder->pridej(prectene);
            } else {
                dekoder->skonci();
            }
        }
    } catch (const PrevodSelhal&) {
        selhalo = true;
        return false;
    }
}

proudy::Vstup::Vstup() : stav(std::make_unique<Stav>())
{
}

proudy::Vstup::~Vstup() = default;

bool proudy::Vstup::ctiKus(std::string& kus)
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

bool proudy::Vstup::selhal() const
{
    return stav->selhalo;
}

void proudy::Vstup::vrat()
{
    // Only a file on disk can seek; the decoder holds what was read and not handed on.
    Stav& s = *stav;
    if (!s.dekoder || volani().GetFileType(s.vstup) != FILE_TYPE_DISK) {
        return;
    }
    // The rest of the line of the last piece, however long, goes with it, piece by
    // piece.
    try {
        std::string kus;
        while (s.uprostredRadky && s.ctiPresmerovany(kus)) {
            // Each piece of the rest of the line is dropped.
        }
    } catch (const std::bad_alloc&) {
        // No memory for the pieces: the file stays after the last piece handed on.
    }
    LARGE_INTEGER zpet{};
    zpet.QuadPart = -static_cast<LONGLONG>(s.dekoder->neprevzatychBajtu());
    static_cast<void>(volani().SetFilePointerEx(s.vstup, zpet, nullptr, FILE_CURRENT));
}

// A file: its handle, and which file it is when it is one on disk (only such a file
// is cut to length).
struct Soubor::Stav {
    Rukojet soubor;
    std::optional<Totoznost> totoznost;
};

Soubor::Soubor() : stav(std::make_unique<Stav>())
{
}

Soubor::~Soubor() = default;

bool Soubor::otevri(const std::string& jmeno, Rezim rezim)
{
    const std::optional<std::filesystem::path> soubor = cesta(jmeno);
    if (!soubor) {
        return false;
    }
    // A file written is shared only for reading while it is open, so that another
    // run's open of it fails.
    const bool cteni = rezim == Rezim::cteni;
    stav->soubor.rukojet =
        volani().CreateFileW(soubor->c_str(), cteni ? GENERIC_READ : GENERIC_WRITE,
                             cteni ? FILE_SHARE_READ | FILE_SHARE_WRITE : FILE_SHARE_READ, nullptr,
                             cteni ? OPEN_EXISTING : OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (!stav->soubor.otevrena()) {
        return false;
    }
    stav->totoznost = totoznostRukojeti(stav->soubor.rukojet);
    if (!cteni && stav->totoznost &&
        (jeStandardni(*stav->totoznost, STD_OUTPUT_HANDLE) ||
         jeStandardni(*stav->totoznost, STD_ERROR_HANDLE))) {
        zavri();
        return false;
    }
    return true;
}

std::optional<Totoznost> Soubor::totoznost() const
{
    return stav->totoznost;
}

bool Soubor::cti(std::string& kus)
{
    kus.resize(velikostKusu);
    DWORD precteno = 0;
    const bool precetl = volani().ReadFile(stav->soubor.rukojet, kus.data(),
                                           static_cast<DWORD>(kus.size()), &precteno, nullptr) != 0;
    kus.resize(precetl ? precteno : 0);
    return precetl;
}

bool Soubor::nahrad(std::string_view text)
{
    const bool zapsano = zapisBajty(stav->soubor.rukojet, text);
    // The end of the file goes where the writing stopped.
    return (!stav->totoznost || volani().SetEndOfFile(stav->soubor.rukojet) != 0) && zapsano;
}

bool Soubor::zavri()
{
    return stav->soubor.zavri();
}

std::string_view konecRadku()
{
    return "\r\n";
}

PrikazovyRadek prikazovyRadek()
{
    PrikazovyRadek radek;
    radek.program = "tabulka.exe";
    radek.zacatkyVoleb = "-/";
    radek.napoveda = {"-h", "--help", "-?", "/?", "/h", "/help"};
    radek.verze = {"-V", "--version"};
    radek.odkaz = "/?";
    // Windows shows -1 as it is; "if errorlevel 1" does not see it, being below 1.
    radek.kody = "Po uplnem behu skonci s kodem 0, po chybe s kodem -1. Chybu pozna v cmd\n"
                 "if %errorlevel% neq 0 nebo ||, v PowerShellu $LASTEXITCODE -ne 0.\n";
    return radek;
}

std::vector<std::string> argumenty(int /*argc*/, char** /*argv*/)
{
    // argv comes in the ANSI code page, which lacks most letters; the command line
    // itself is UTF-16.
    struct Uvolni {
        void operator()(LPWSTR* slova) const
        {
            volani().LocalFree(slova);
        }
    };
    int pocet = 0;
    const std::unique_ptr<LPWSTR, Uvolni> slova(
        volani().CommandLineToArgvW(volani().GetCommandLineW(), &pocet));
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
        const DWORD delka = volani().GetModuleFileNameW(nullptr, program.data(),
                                                        static_cast<DWORD>(program.size()));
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

} // namespace platforma
