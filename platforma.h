// What tabulka needs from the system it runs on: its console and the names of its
// files. Inside the program all text is UTF-8; each implementation turns it into
// what its system speaks. platforma-win32.cpp serves Windows, platforma-posix.cpp
// every other system.
#ifndef TABULKA_PLATFORMA_H
#define TABULKA_PLATFORMA_H

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platforma {

// Standard input, output and error of the run, for text in UTF-8.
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
    // asks for Enter and waits for a fresh one, so that the window does not close
    // before the user has read it; elsewhere returns at once. Returns false when the
    // console cannot be read for it.
    bool pockejNaEnter();
    // Sends the rest of standard output and closes it; returns false when anything
    // written to it could not be, or the close fails. Nothing is written after it.
    bool zavri();
    // Where standard input is a file that can seek, moves it back by what was read
    // from it and not handed on, so that whoever reads it next (a second run, the
    // shell's read) starts right after the last piece that ctiKus gave. It ends the
    // reading: ctiKus is not called after it.
    void vratNeprevzate();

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

// Returns the path of the file that a UTF-8 name stands for, or nothing when the
// system cannot take the name as the name of a file (on Windows: it is not valid
// UTF-8, it names a device such as NUL or COM1, or it holds a colon that is not the
// one after a leading drive letter). The name holds no control character.
std::optional<std::filesystem::path> cesta(const std::string& jmeno);

} // namespace platforma

#endif
