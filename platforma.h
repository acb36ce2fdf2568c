// What tabulka needs from the system it runs on: its console and its files. Inside
// the program all text is UTF-8; each implementation turns it into what its system
// speaks. platforma-win32.cpp serves Windows, platforma-posix.cpp every other
// system; konzole.cpp, the same on every system, buffers the console on top of them.
#ifndef TABULKA_PLATFORMA_H
#define TABULKA_PLATFORMA_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platforma {

// How much text standard output gathers before it is sent, and how much one read of
// standard input or of a file takes at the most.
constexpr std::size_t velikostKusu = 4096;

// The standard streams as each system gives them, with no buffer: what Konzole
// stands on. None of them allocates memory to write.
namespace proudy {

// Where written text goes: standard output, standard error, or the console window
// that the program's console input belongs to (on Windows CONOUT$).
enum class Cil { vystup, chyba, okno };

// Where the user of a console window of the program's own looks: no such window
// (started from a shell, or not on Windows), standard output is the window, or the
// window is elsewhere (standard output is redirected).
enum class Okno { zadne, vystup, jinde };

// Makes the streams ready before any file is opened. A stream that the run started
// without stays so: every use of it fails as a failed write or read does.
void priprav();
// Writes UTF-8 text whole, a line feed as the platform's line end; returns false when
// some of it could not be written.
bool zapis(Cil cil, std::string_view text);
// Closes standard output; returns false when the close fails.
bool zavriVystup();
// Tells where the user of a console window of the program's own looks.
Okno okno();
// Waits for a fresh Enter in that window; returns false when it cannot be read.
bool cekejNaEnter();

// Standard input, read piece by piece as Konzole::ctiKus says.
class Vstup {
  public:
    Vstup();
    ~Vstup();
    Vstup(const Vstup&) = delete;
    Vstup& operator=(const Vstup&) = delete;
    Vstup(Vstup&&) = delete;
    Vstup& operator=(Vstup&&) = delete;

    // Puts the next piece into kus, as Konzole::ctiKus does.
    bool ctiKus(std::string& kus);
    // Tells whether the input ended because a read of it failed.
    bool selhal() const;
    // Moves a standard input that can seek right after the line of the last piece
    // handed on, as Konzole::vratNeprevzate says.
    void vrat();

  private:
    struct Stav;
    std::unique_ptr<Stav> stav;
};

} // namespace proudy

// Standard input, output and error of the run, for text in UTF-8. Nothing it does
// to write allocates memory, so that the message of memory that ran out gets out.
class Konzole {
  public:
    // Prepares the streams; text written before the end of the run is sent at the
    // latest by odesli(), zavri() or the destructor.
    Konzole();
    ~Konzole();
    Konzole(const Konzole&) = delete;
    Konzole& operator=(const Konzole&) = delete;
    Konzole(Konzole&&) = delete;
    Konzole& operator=(Konzole&&) = delete;

    // Writes text to standard output; a line feed becomes the platform's line end.
    // A write that fails is remembered, and the text is lost.
    void pis(std::string_view text);
    // Sends everything written so far on its way, so that the user sees it now;
    // returns false when some of what was written to standard output could not be.
    bool odesli();
    // Writes a message to standard error at once.
    void pisChybu(std::string_view text);
    // Puts the next piece of standard input into kus, in UTF-8: the rest of a line
    // with its line feed, or a part of a long line (which may end inside a letter).
    // A byte order mark that starts the input is no part of it; on Windows Ctrl+Z
    // ends the input where it stands. Returns false at the end of the input, and
    // ever after.
    bool ctiKus(std::string& kus);
    // Tells whether standard input ended because a read of it failed, not because
    // it was all read.
    bool vstupSelhal() const;
    // Where the program has a console window of its own (as after a double click),
    // asks for Enter in that window and waits for a fresh one, so that the window
    // does not close before the user has read it; elsewhere returns at once.
    // Returns false when the console cannot be read for it.
    bool pockejNaEnter();
    // Sends the rest of standard output and closes it; returns false when anything
    // written to it could not be, or the close fails. Nothing is written after it.
    bool zavri();
    // Where standard input is a file that can seek, moves it back by what was read
    // from it and not handed on, or on past the rest of a line that the last piece
    // ended inside, so that whoever reads it next (a second run, the shell's read)
    // starts right after the line of the last piece that ctiKus gave. It ends the
    // reading: ctiKus is not called after it.
    void vratNeprevzate();

  private:
    // Standard output: the text written and not yet sent, how much of the buffer it
    // fills, whether everything written so far got there, and whether it is closed.
    std::array<char, velikostKusu> cekajici{};
    std::size_t delka = 0;
    bool zapsano = true;
    bool zavreno = false;
    // Standard input, from its first read on.
    std::optional<proudy::Vstup> vstup;
};

// Memory held back from the start of the run for the end of a run whose memory runs
// out. The C++ runtime takes the memory of an exception from the heap, and has no
// reserve of its own for it where the heap was full already as the program started:
// the std::bad_alloc of an allocation that fails could then not be thrown, and the
// run would abort. While a Rezerva holds its memory, an allocation that fails gives
// it back to the heap and throws. One Rezerva at a time.
class Rezerva {
  public:
    // Takes the memory from the heap, without an exception.
    Rezerva();
    // Gives back what it still holds.
    ~Rezerva();
    Rezerva(const Rezerva&) = delete;
    Rezerva& operator=(const Rezerva&) = delete;
    Rezerva(Rezerva&&) = delete;
    Rezerva& operator=(Rezerva&&) = delete;

    // Tells whether the heap gave the memory; where it did not, it has none to give,
    // and nothing else may be allocated.
    bool ziskana() const;

  private:
    bool drzi = false;
};

// Which file an open regular file is, as the system tells files apart: on POSIX its
// device and inode, on Windows the serial number of its volume and its 128-bit ID
// there (the file index of NTFS in its first half).
struct Totoznost {
    std::uint64_t svazek = 0;
    std::array<std::uint64_t, 2> soubor{};

    bool operator==(const Totoznost& jina) const
    {
        return svazek == jina.svazek && soubor == jina.soubor;
    }
};

// The line end of a text file on this system: CR LF on Windows, else a line feed.
std::string_view konecRadku();

// A file that the program reads or writes, named in UTF-8. Each call reports failure;
// the destructor closes a file that is still open. No file takes the number of a
// standard stream that the run started without.
class Soubor {
  public:
    // Reading takes the bytes as they are. Writing opens the file as it is (an empty
    // new one where there is none) and changes nothing before nahrad(); so that no
    // two texts mix in one file, it refuses a file that standard output or standard
    // error goes to, and one that another run is writing (on POSIX a regular file
    // is locked, on Windows shared only for reading while it is open).
    enum class Rezim { cteni, zapis };

    Soubor();
    ~Soubor();
    Soubor(const Soubor&) = delete;
    Soubor& operator=(const Soubor&) = delete;
    Soubor(Soubor&&) = delete;
    Soubor& operator=(Soubor&&) = delete;

    // Opens the file that the name stands for; returns false when the system cannot
    // take the name as the name of a file (on Windows: it is not valid UTF-8, it
    // names a device such as NUL or COM1, or it holds a colon that is not the one
    // after a leading drive letter) or cannot open it. The name holds no NUL byte.
    bool otevri(const std::string& jmeno, Rezim rezim);
    // Puts the next bytes into kus, at most velikostKusu, none at the end of the
    // file; returns false when the read fails.
    bool cti(std::string& kus);
    // Tells which file is open, when it is a regular file (on Windows a file on disk).
    std::optional<Totoznost> totoznost() const;
    // Makes the text the whole content of a file opened for writing: writes its bytes
    // as they are from the file's start, in one write, and then cuts a regular file
    // (on Windows a file on disk) where the writing stopped, so that no old bytes
    // stay after the new ones. Returns false when some of it could not be written,
    // or the file not cut.
    bool nahrad(std::string_view text);
    // Closes the file; returns false when the close fails.
    bool zavri();

  private:
    struct Stav;
    std::unique_ptr<Stav> stav;
};

// How this system's users write tabulka's command line: what reads the options and
// what --help says of them.
struct PrikazovyRadek {
    // The program's name as it is typed.
    std::string_view program;
    // The characters with which an option begins.
    std::string_view zacatkyVoleb;
    // The spellings of --help and of --version, in the order that --help lists them;
    // a spelling that begins with '/' is taken in any case.
    std::vector<std::string_view> napoveda;
    std::vector<std::string_view> verze;
    // The spelling of --help that the message refusing an argument points to.
    std::string_view odkaz;
    // The lines of --help that tell the exit status, and how to test it.
    std::string_view kody;
};

// Returns how this system's users write the command line.
PrikazovyRadek prikazovyRadek();

// Returns the command-line arguments after the program's name, in UTF-8 (on Windows
// read from the system's UTF-16 command line, not from argv).
std::vector<std::string> argumenty(int argc, char** argv);

// Returns the folder that holds the running program, or nothing when the system does
// not tell.
std::optional<std::filesystem::path> slozkaProgramu();

} // namespace platforma

#endif
