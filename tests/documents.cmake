# The facts that the documents repeat (the messages, the options, the limits, the
# table's format, the steps it takes) must stand in the program's own strings and
# constants and in every document that names them, so that a change in one place
# cannot leave the others behind. The guide and --version keep to 79 columns, and
# the guide quotes Windows' words as they stand.
#
#   cmake -DSOURCE=<source tree> [-DPROGRAM=<tabulka> -DWORK=<scratch folder>
#         [-DEMULATOR=<cmd|arg|...>]] -P documents.cmake
#
# With PROGRAM, what the documents say of the steps is also tried on the program.

cmake_minimum_required(VERSION 3.21)

# Reads a file as plain text: a man page's \- is a -.
function(text_of file out)
  file(READ "${SOURCE}/${file}" text)
  string(REPLACE "\\-" "-" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

text_of(main.cpp program)
text_of(platforma-win32.cpp windows)
text_of(platforma-posix.cpp posix)
text_of(konzole.cpp konzole)
set(all README.md navod.txt.in man/tabulka.1.in man/tabulka.cs.1.in)

include("${CMAKE_CURRENT_LIST_DIR}/messages.cmake")

# The messages: every one of main.cpp in all the documents, the console's in the
# documents for Windows users. A fact as the program says it | the documents that
# must say it too: every spelling of an option that each layer takes, the POSIX ones
# in README and both man pages, the Windows ones in README and the guide.
set(facts "")
# Each message whole, with any name in its place: NAME=TEXT|DOCUMENTS.
messages_of("${program}" messages)
list(TRANSFORM messages APPEND "|all")
# The request for Enter, which only Windows shows.
messages_of("${konzole}" console_messages)
list(TRANSFORM console_messages APPEND "|navod.txt.in,README.md")
list(APPEND messages ${console_messages})
foreach(layer posix windows)
  set(documents README.md,man/tabulka.1.in,man/tabulka.cs.1.in)
  if(layer STREQUAL "windows")
    set(documents README.md,navod.txt.in)
  endif()
  string(REGEX MATCHALL "radek\\.(napoveda|verze) = {[^}]*}" lists "${${layer}}")
  if(NOT lists)
    message(FATAL_ERROR "documents.cmake: platforma-${layer}.cpp lists no options")
  endif()
  string(REGEX MATCHALL "\"[^\"]+\"" options "${lists}")
  foreach(option IN LISTS options)
    string(REGEX REPLACE "^\"(.*)\"$" "\\1" option "${option}")
    list(APPEND facts "${option}|${documents}")
  endforeach()
endforeach()
# The compressed guide that --help finds too, and what it says without a guide.
list(APPEND facts "navod.txt.gz|README.md,man/tabulka.1.in,man/tabulka.cs.1.in")
string(REGEX MATCH "\"(Navod k pouziti je [^\"]*)\"" without_guide "${program}")
list(APPEND facts "${CMAKE_MATCH_1}|README.md")
string(APPEND program "${windows}" "${posix}" "${konzole}")

# Splits "WHAT|DOCUMENTS" into what and the list of documents ("all" for all of
# them, else names separated by commas).
function(split_row row what_var documents_var)
  string(REGEX REPLACE "\\|[^|]*$" "" what "${row}")
  string(REGEX REPLACE "^.*\\|" "" documents "${row}")
  if(documents STREQUAL "all")
    set(documents ${all})
  endif()
  string(REPLACE "," ";" documents "${documents}")
  set(${what_var} "${what}" PARENT_SCOPE)
  set(${documents_var} "${documents}" PARENT_SCOPE)
endfunction()

set(missing "")
foreach(row IN LISTS facts)
  split_row("${row}" fact row)
  string(FIND "${program}" "${fact}" at)
  if(at EQUAL -1)
    string(APPEND missing "\n  the program does not say \"${fact}\"")
  endif()
  foreach(document IN LISTS row)
    text_of("${document}" text)
    string(FIND "${text}" "${fact}" at)
    if(at EQUAL -1)
      string(APPEND missing "\n  ${document} does not say \"${fact}\"")
    endif()
  endforeach()
endforeach()

# The man pages are for Linux, where a shell may expand /?: they do not offer it.
foreach(page man/tabulka.1.in man/tabulka.cs.1.in)
  text_of("${page}" text)
  string(FIND "${text}" "/?" at)
  if(NOT at EQUAL -1)
    string(APPEND missing "\n  ${page} offers /?, which a shell may expand")
  endif()
endforeach()

# The guide and the text of --version fit a console of 80 columns: no line is
# longer than 79 characters (letters, not bytes). The guide quotes the words that
# Windows shows on one line each, so that they can be found as they stand.
include("${CMAKE_CURRENT_LIST_DIR}/long_lines.cmake")
foreach(document navod.txt.in tests/cases/option_version/stdout)
  file(READ "${SOURCE}/${document}" text)
  string(REGEX REPLACE "@(PROJECT_)?VERSION@" "1.2.3" text "${text}")
  string(HEX "${text}" bytes)
  long_lines("${bytes}" long)
  foreach(line IN LISTS long)
    string(REPLACE ":" " is " line "${line}")
    string(APPEND missing "\n  ${document}:${line} characters long")
  endforeach()
endforeach()
file(READ "${SOURCE}/navod.txt.in" guide)
foreach(words "Systém Windows ochránil váš počítač" "Další informace" "Přesto spustit"
              "certutil -hashfile" "Get-FileHash" "cmd /c \"tabulka.exe < odpovedi.txt\"")
  string(FIND "${guide}" "${words}" at)
  if(at EQUAL -1)
    string(APPEND missing "\n  navod.txt.in does not say \"${words}\" on one line")
  endif()
endforeach()

# Every environment variable that the program reads is told of in the documents
# for its platform (a Windows one in README and the guide) and set by a test: a
# behaviour that a variable switches is one that users and the tests meet.
file(GLOB test_sources "${SOURCE}/tests/*.sh" "${SOURCE}/tests/*.cmake" "${SOURCE}/tests/*.cpp")
set(tests_text "")
foreach(test_source IN LISTS test_sources)
  file(READ "${test_source}" text)
  string(APPEND tests_text "${text}")
endforeach()
foreach(source main.cpp|all platforma-posix.cpp|all platforma-win32.cpp|navod.txt.in,README.md)
  split_row("${source}" file documents)
  file(READ "${SOURCE}/${file}" text)
  string(REGEX MATCHALL "(getenv|GetEnvironmentVariable[AW]?) *\\( *L?\"[A-Za-z0-9_]+\"" found
         "${text}")
  foreach(call IN LISTS found)
    string(REGEX REPLACE ".*\"([A-Za-z0-9_]+)\"$" "\\1" variable "${call}")
    foreach(document IN LISTS documents)
      text_of("${document}" text)
      string(FIND "${text}" "${variable}" at)
      if(at EQUAL -1)
        string(APPEND missing "\n  ${document} does not tell of ${variable}, which ${file} reads")
      endif()
    endforeach()
    string(FIND "${tests_text}" "${variable}" at)
    if(at EQUAL -1)
      string(APPEND missing "\n  no test under tests/ sets ${variable}, which ${file} reads")
    endif()
  endforeach()
endforeach()

# No test script spells a message, not even in a comment: each takes it from the
# program's table (tests/messages.sh, tests/messages.cmake, tests/tabulka_awk.py),
# so a message reworded there changes in its case folders and documents alone.
file(GLOB scripts RELATIVE "${SOURCE}" "${SOURCE}/tests/*.sh" "${SOURCE}/tests/*.cmake"
     "${SOURCE}/tests/*.py" "${SOURCE}/tests/*.cpp" "${SOURCE}/tests/*.c" "${SOURCE}/tests/*.awk"
     "${SOURCE}/tests/CMakeLists.txt")
foreach(script IN LISTS scripts)
  file(READ "${SOURCE}/${script}" text)
  string(REGEX REPLACE "[ \t\r\n]+" " " text "${text}")
  foreach(row IN LISTS messages)
    split_row("${row}" message documents)
    string(REGEX REPLACE "=.*" "" name "${message}")
    string(REGEX REPLACE "^[^=]*=" "" message "${message}")
    message_pattern("${message}" "[^ ]+" pattern)
    if(text MATCHES "${pattern}")
      string(CONCAT text_of_failure "\n  ${script} spells the message ${name} (\"${CMAKE_MATCH_0}\"): "
             "take it from the program's table through tests/messages.sh or messages.cmake")
      string(APPEND missing "${text_of_failure}")
    endif()
  endforeach()
endforeach()

# The program's numbers that the documents state, from the constants of main.cpp;
# the size of a piece of input and output from platforma.h, and that of a line's
# piece that the decoder of answers judges from kodovani.h.
set(constants main.cpp|sirkaUhlu main.cpp|sirkaHodnoty main.cpp|desetinnaMistaSinu
              main.cpp|desetinnaMistaLogaritmu main.cpp|plnyUhel main.cpp|nejmensiKrok
              main.cpp|sirkaJmena main.cpp|sirkaPripony platforma.h|velikostKusu kodovani.h|kus)
foreach(constant IN LISTS constants)
  string(REGEX REPLACE "\\|.*" "" file "${constant}")
  string(REGEX REPLACE ".*\\|" "" name "${constant}")
  text_of("${file}" text)
  if(text MATCHES "constexpr [a-z:_]+ ${name} = ([0-9]+);")
    set(${name} "${CMAKE_MATCH_1}")
    set(${name}_file "${file}")
  else()
    string(APPEND missing "\n  ${file} has no constant ${name}, which documents.cmake reads")
    set(${name} 0)
  endif()
endforeach()

# The numbers of tests/facts.txt, from which the tests take them, are the program's:
# a number of facts.txt | the constant it is.
foreach(fact full_circle|plnyUhel one_row_step|plnyUhel name_limit|sirkaJmena
             extension_limit|sirkaPripony read_size|velikostKusu)
  string(REGEX REPLACE "\\|.*" "" name "${fact}")
  string(REGEX REPLACE ".*\\|" "" constant "${fact}")
  file(STRINGS "${SOURCE}/tests/facts.txt" value REGEX "^${name}=")
  string(REGEX REPLACE "^[^=]*=" "" value "${value}")
  if(NOT value STREQUAL ${constant})
    string(APPEND missing "\n  tests/facts.txt has ${name}=${value}, but the program has ${constant} = ${${constant}}")
  endif()
endforeach()
if(NOT program MATCHES "alespon ${nejmensiKrok}\"")
  string(APPEND missing "\n  main.cpp's message of a small step does not say alespon ${nejmensiKrok}")
endif()

# Reads a document as running text: a man page's requests as the words they set
# (those that alternate fonts without blanks between their arguments), its \(aq as
# ', its font changes left out, and white space made one blank.
function(prose_of file out)
  text_of("${file}" text)
  plain_text("${text}" "${file}" text)
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Sets out to text as prose_of reads it, for text of the file (whose name ends say
# what it is).
function(plain_text text file out)
  if(file MATCHES "\\.1\\.in$")
    string(REPLACE "\\(aq" "'" text "${text}")
    string(REPLACE "\\&" "" text "${text}")
    set(rest "${text}\n")
    set(text "")
    while(NOT rest STREQUAL "")
      string(FIND "${rest}" "\n" end)
      string(SUBSTRING "${rest}" 0 ${end} line)
      math(EXPR end "${end} + 1")
      string(SUBSTRING "${rest}" ${end} -1 rest)
      if(line MATCHES "^\\.(B|I|BI|IB|BR|RB|IR|RI) (.*)$")
        string(LENGTH "${CMAKE_MATCH_1}" alternating)
        string(REGEX MATCHALL "\"[^\"]*\"|[^ \"]+" words "${CMAKE_MATCH_2}")
        list(TRANSFORM words REPLACE "^\"(.*)\"$" "\\1")
        set(blank " ")
        if(alternating EQUAL 2)
          set(blank "")
        endif()
        list(JOIN words "${blank}" line)
      else()
        string(REGEX REPLACE "^\\.[A-Za-z]+ ?" "" line "${line}")
      endif()
      string(APPEND text "${line}\n")
    endwhile()
  endif()
  if(file MATCHES "\\.(c|cpp)$")
    # A comment's lines, and a string's literals, run on.
    string(REGEX REPLACE "\n *// ?" " " text "${text}")
    string(REGEX REPLACE "(\\\\n)?\"[ \t\n]+\"" " " text "${text}")
  endif()
  string(REGEX REPLACE "\\\\f[BIRP]" "" text "${text}")
  string(REGEX REPLACE "[ \t\r\n]+" " " text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Each message stands whole in its documents, any name (a word) in place of each
# %s; and wherever a document quotes a part of a message, the whole message stands
# there: the words of the program's table, not a fragment in another frame.
set(quoted_parts "")
set(misquotes "")
set(unknown "")
foreach(row IN LISTS messages)
  split_row("${row}" message documents)
  string(REGEX REPLACE "^[^=]*=" "" message "${message}")
  message_pattern("${message}" "[^ ]+" pattern)
  list(APPEND message_patterns "${pattern}")
  # The longest of its words between the names, which only a quote of it holds.
  string(REPLACE "%s" ";" parts "${message}")
  set(longest "")
  foreach(part IN LISTS parts)
    string(REGEX REPLACE "^[ ',.]+|[ ',.]+$" "" part "${part}")
    string(LENGTH "${part}" length)
    string(LENGTH "${longest}" longest_length)
    if(length GREATER longest_length)
      set(longest "${part}")
    endif()
  endforeach()
  list(APPEND quoted_parts "${longest}|${message}")
  # The message with one of its words another (a name in its place), so long as two
  # of its words stay: what a quote of it in another frame holds.
  string(REPLACE " " ";" words "${message}")
  set(fixed ${words})
  list(FILTER fixed EXCLUDE REGEX "%s")
  list(LENGTH fixed fixed)
  list(LENGTH words count)
  math(EXPR last "${count} - 1")
  foreach(at RANGE ${last})
    list(GET words ${at} word)
    if(fixed GREATER 2 AND NOT word MATCHES "%s")
      set(variant ${words})
      list(REMOVE_AT variant ${at})
      list(INSERT variant ${at} "%s")
      list(JOIN variant " " variant)
      message_pattern("${variant}" "[^ ]+" variant)
      list(APPEND misquotes "${variant}|${message}")
    endif()
  endforeach()
  foreach(document IN LISTS documents)
    prose_of("${document}" text)
    # Whole words: "tiskni Enter" does not stand in "Stiskni Enter".
    if(NOT text MATCHES "(^|[^A-Za-z0-9])${pattern}([^A-Za-z0-9]|$)")
      string(APPEND missing "\n  ${document} does not say \"${message}\" (a name in place of %s)")
    endif()
  endforeach()
endforeach()
# Every message that a document's list of messages gives (README's table, the
# guide's list, the man pages' tags of DIAGNOSTICS) is one of the program's, so a
# message reworded in the program leaves no old one listed.
file(READ "${SOURCE}/README.md" text)
string(REGEX MATCHALL "\n\\| `[^`\n]+` \\|" listed "${text}")
list(TRANSFORM listed REPLACE "^\n\\| `(.*)` \\|$" "README.md|\\1")
file(READ "${SOURCE}/navod.txt.in" text)
string(FIND "${text}" "Hlášení o souborech" at)
string(SUBSTRING "${text}" ${at} -1 text)
string(FIND "${text}" "\n\n\n" end)
string(SUBSTRING "${text}" 0 ${end} text)
string(REGEX MATCHALL "\n\n[^ \n][^\n]*\n    " found "${text}")
list(TRANSFORM found REPLACE "^\n\n([^\n]*)\n    $" "navod.txt.in|\\1")
list(APPEND listed ${found})
foreach(page man/tabulka.1.in|DIAGNOSTICS man/tabulka.cs.1.in|HLÁŠENÍ)
  string(REGEX REPLACE "\\|.*" "" file "${page}")
  string(REGEX REPLACE ".*\\|" "" section "${page}")
  text_of("${file}" text)
  string(FIND "${text}" "\n.SH ${section}\n" at)
  string(SUBSTRING "${text}" ${at} -1 text)
  string(REGEX MATCH "^\n.SH [^\n]*\n([^\n]|\n[^.]|\n\\.[^S]|\n\\.S[^H])*" text "${text}")
  string(REGEX MATCHALL "\n\\.TP\n[^\n]+" tags "${text}")
  foreach(tag IN LISTS tags)
    string(REGEX REPLACE "^\n\\.TP\n" "" tag "${tag}")
    plain_text("${tag}\n" "${file}" tag)
    string(STRIP "${tag}" tag)
    list(APPEND listed "${file}|${tag}")
  endforeach()
endforeach()
foreach(entry IN LISTS listed)
  string(REGEX REPLACE "\\|.*" "" file "${entry}")
  string(REGEX REPLACE "^[^|]*\\|" "" words "${entry}")
  set(known FALSE)
  foreach(pattern IN LISTS message_patterns)
    if(words MATCHES "^${pattern}$")
      set(known TRUE)
    endif()
  endforeach()
  if(NOT known)
    string(APPEND missing "\n  ${file} lists \"${words}\" among the messages, but the program has no such message")
    list(APPEND unknown "${file}|${words}")
  endif()
endforeach()

foreach(document IN LISTS all ITEMS HACKING.md)
  prose_of("${document}" text)
  foreach(pattern IN LISTS message_patterns)
    string(REGEX REPLACE "${pattern}" "" text "${text}")
  endforeach()
  set(misquoted "")
  foreach(quoted IN LISTS quoted_parts)
    string(REGEX REPLACE "\\|.*" "" part "${quoted}")
    string(REGEX REPLACE "^[^|]*\\|" "" message "${quoted}")
    message_pattern("${part}" "" part_pattern)
    if(text MATCHES "([^ ]+ )?([^ ]+ )?([^ ]+ )?[^ ]*${part_pattern}[^ ]*( [^ ]+)?( [^ ]+)?")
      string(CONCAT text_of_failure "\n  ${document} quotes \"${part}\" but not the whole message "
             "\"${message}\": \"${CMAKE_MATCH_0}\"")
      string(APPEND missing "${text_of_failure}")
      list(APPEND misquoted "${message}")
    endif()
  endforeach()
  # A quote in another frame, said once with the messages it is near, unless the
  # document lists it among the messages (said above).
  set(near_quotes "")
  foreach(variant IN LISTS misquotes)
    string(REGEX REPLACE "\\|[^|]*$" "" pattern "${variant}")
    string(REGEX REPLACE "^.*\\|" "" message "${variant}")
    if(NOT message IN_LIST misquoted AND text MATCHES "${pattern}")
      string(REGEX REPLACE "[`'\".,:)]+$" "" quote "${CMAKE_MATCH_0}")
      string(MAKE_C_IDENTIFIER "${quote}" key)
      if(NOT "${document}|${quote}" IN_LIST unknown AND NOT quote IN_LIST near_quotes)
        list(APPEND near_quotes "${quote}")
        set(near_${key} "")
      endif()
      list(APPEND near_${key} "\"${message}\"")
    endif()
  endforeach()
  foreach(quote IN LISTS near_quotes)
    string(MAKE_C_IDENTIFIER "${quote}" key)
    list(JOIN near_${key} ", " messages_near)
    string(CONCAT text_of_failure "\n  ${document} quotes \"${quote}\", which is none of the program's "
           "messages (near ${messages_near})")
    string(APPEND missing "${text_of_failure}")
  endforeach()
endforeach()

# A document | what its words claim (the table's format, the least step, the steps
# that give one row) | the words, where @NAME@ stands for the constant NAME of
# main.cpp. No semicolon: it would split the row.
set(statements
    "README.md|format|the angle right-aligned in @sirkaUhlu@ characters, the sine in @sirkaHodnoty@ characters with @desetinnaMistaSinu@ decimals, the logarithm in @sirkaHodnoty@ characters with @desetinnaMistaLogaritmu@ decimals"
    "README.md|format|exactly the digits of `printf`'s `%.@desetinnaMistaSinu@f`"
    "README.md|format|A name is cut after @sirkaJmena@ characters, the path included, and an extension after @sirkaPripony@"
    "README.md|format|A line is judged by its first @kus@ bytes"
    "README.md|least|the step in degrees, at least @nejmensiKrok@"
    "README.md|format|the step is below @nejmensiKrok@"
    "man/tabulka.1.in|format|right-aligned in @sirkaUhlu@ characters, the sine in @sirkaHodnoty@ characters with @desetinnaMistaSinu@ decimals, the logarithm in @sirkaHodnoty@ characters with @desetinnaMistaLogaritmu@ decimals"
    "man/tabulka.1.in|format|the step file's name without its extension, at most @sirkaJmena@ characters"
    "man/tabulka.1.in|format|the step file's extension, at most @sirkaPripony@ characters"
    "man/tabulka.1.in|format|the table file's name, at most @sirkaJmena@ characters"
    "man/tabulka.1.in|format|A name may carry a path, which counts towards the @sirkaJmena@ characters."
    "man/tabulka.1.in|least|the step in degrees, at least @nejmensiKrok@."
    "man/tabulka.cs.1.in|format|zarovnaný doprava na @sirkaUhlu@ znaků, sinus na @sirkaHodnoty@ znaků se @desetinnaMistaSinu@ desetinnými místy, logaritmus na @sirkaHodnoty@ znaků se @desetinnaMistaLogaritmu@ desetinnými místy"
    "man/tabulka.cs.1.in|format|jméno souboru s krokem bez přípony, nejvýš @sirkaJmena@ znaků"
    "man/tabulka.cs.1.in|format|přípona souboru s krokem, nejvýš @sirkaPripony@ znaky"
    "man/tabulka.cs.1.in|format|jméno souboru pro tabulku, nejvýš @sirkaJmena@ znaků"
    "man/tabulka.cs.1.in|format|Jméno může obsahovat i cestu, která se do @sirkaJmena@ znaků počítá."
    "man/tabulka.cs.1.in|least|krokem ve stupních, aspoň @nejmensiKrok@."
    "navod.txt.in|format|Jméno může mít nejvýš @sirkaJmena@ znaků (včetně cesty) a přípona nejvýš @sirkaPripony@."
    "navod.txt.in|format|pak počítá do @sirkaJmena@ znaků jména"
    "navod.txt.in|format|nejvýš @kus@ bajtů od jeho prvního slova s písmenem mimo ASCII"
    "navod.txt.in|least|Krok musí být aspoň @nejmensiKrok@"
    "navod.txt.in|one_row|krok @plnyUhel@ a větší dá jediný řádek"
    "HACKING.md|format|answers that reach the @sirkaJmena@-character limit")

# Each statement stands in its document with the program's numbers; where it stands
# with other numbers, the failure names the constant.
set(claims "")
foreach(statement IN LISTS statements)
  string(REPLACE "|" ";" statement "${statement}")
  list(GET statement 0 document)
  list(GET statement 1 claim)
  list(GET statement 2 words)
  string(REGEX MATCHALL "@[A-Za-z]+@" names "${words}")
  list(TRANSFORM names REPLACE "@" "")
  string(REGEX REPLACE "([][.*+?^$(){}|\\\\])" "\\\\\\1" pattern "${words}")
  string(REGEX REPLACE "@[A-Za-z]+@" "([0-9]+)" pattern "${pattern}")
  set(stated "${words}")
  foreach(name IN LISTS names)
    string(REPLACE "@${name}@" "${${name}}" stated "${stated}")
  endforeach()
  prose_of("${document}" text)
  string(REGEX MATCHALL "${pattern}" found "${text}")
  if(NOT found)
    string(APPEND missing "\n  ${document} does not say \"${stated}\"")
    continue()
  endif()
  string(MAKE_C_IDENTIFIER "${document}" key)
  list(APPEND statements_of_${key} ${found})
  foreach(match IN LISTS found)
    string(REGEX MATCH "${pattern}" match "${match}")
    set(index 0)
    foreach(name IN LISTS names)
      math(EXPR index "${index} + 1")
      if(NOT CMAKE_MATCH_${index} STREQUAL ${name})
        string(APPEND missing "\n  ${document} says \"${match}\", but ${${name}_file} has ${name} = ${${name}}")
        break()
      endif()
    endforeach()
  endforeach()
  if(NOT claim STREQUAL "format")
    list(APPEND claims "${document}|${claim}|${stated}")
  endif()
endforeach()

# What the table computes: main.cpp computes each value of a row in one place, the
# row loop of doSouboru (hodnoty[1] and hodnoty[2]), and every place that says what
# the program computes says it in the words that the table functions gives for those
# functions. A function as C and C++ name it | as tests/table.awk computes it of
# the angle a in degrees | in English | in Czech | in Czech, of it | in Czech
# without diacritics. A function that the program comes to compute gets its row.
set(functions
    "sin|sin(a * pi / 180)|sine|sinus|sinu|sinus"
    "cos|cos(a * pi / 180)|cosine|kosinus|kosinu|kosinus"
    "log|log(a)|natural logarithm|přirozený logaritmus|přirozeného logaritmu|prirozeny logaritmus"
    "log10|log(a) / log(10)|decimal logarithm|dekadický logaritmus|dekadického logaritmu|dekadicky logaritmus"
    "log2|log(a) / log(2)|binary logarithm|dvojkový logaritmus|dvojkového logaritmu|dvojkovy logaritmus")
set(forms c awk en cs of ascii)
# A place | its words, where @N.FORM@ stands for the function of the value N of a
# row in that form.
set(computed
    "main.cpp|tabulates the @1.en@ and the @2.en@ of whole-degree angles"
    "main.cpp|Spocita pro uhly 0, k, 2k, ... mensi nez 360 stupnu @1.ascii@ uhlu a @2.ascii@ velikosti uhlu ve stupnich."
    "README.md|computes the @1.en@ of the angle and the @2.en@ of its value in degrees"
    "man/tabulka.1.in|tabulka - tabulate the @1.en@ and the @2.en@ of angles as a CSV file"
    "man/tabulka.1.in|computes the @1.en@ of the angle and the @2.en@ of its value in degrees"
    "man/tabulka.cs.1.in|tabulka - tabulka @1.of@ a @2.of@ úhlů do souboru CSV"
    "man/tabulka.cs.1.in|spočítá @1.cs@ úhlu a @2.cs@ velikosti úhlu ve stupních"
    "navod.txt.in|stupňů @1.cs@ úhlu a @2.cs@ velikosti úhlu ve stupních"
    "cmake/packages.cmake|tabulates the @1.en@ and the @2.en@ of the angles 0, step"
    "cmake/documents.cmake|\"Tabulka @1.of@ a @2.of@ úhlů\""
    "tests/table.awk|, @1.awk@, @2.awk@)"
    "tests/row_cost_reference.c|pA[q][1] = @1.c@(pA[q][0] * 3.141592653589793 / 180.0)"
    "tests/row_cost_reference.c|pA[q][2] = @2.c@(pA[q][0])")

# Sets out to the row of functions for the function, or to nothing.
function(function_row name out)
  set(found "")
  foreach(row IN LISTS functions)
    if(row MATCHES "^${name}\\|")
      set(found "${row}")
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# Sets out to the words with @N.FORM@ replaced by the form of the function of row N
# of the list rows.
function(stated_with words rows out)
  foreach(value 1 2)
    math(EXPR index "${value} - 1")
    list(GET rows ${index} row)
    string(REPLACE "|" ";" row "${row}")
    foreach(form IN LISTS forms)
      list(FIND forms ${form} at)
      list(GET row ${at} form_words)
      string(REPLACE "@${value}.${form}@" "${form_words}" words "${words}")
    endforeach()
  endforeach()
  set(${out} "${words}" PARENT_SCOPE)
endfunction()

set(program_functions "")
foreach(value 1 2)
  if(NOT program MATCHES "hodnoty\\[${value}\\] = std::([a-z0-9]+)\\(")
    string(APPEND missing "\n  main.cpp computes no hodnoty[${value}] = std::FUNCTION(...), which documents.cmake reads")
    set(function_name sin)
  else()
    set(function_name "${CMAKE_MATCH_1}")
  endif()
  list(APPEND program_names "std::${function_name}")
  function_row("${function_name}" row)
  if(NOT row)
    string(CONCAT text "\n  main.cpp computes std::${function_name}, for which documents.cmake's "
           "table functions has no words: give it a row")
    string(APPEND missing "${text}")
    # Its name stands for its words, so that each place still names what it states.
    string(REPEAT "|${function_name}" 5 words)
    set(row "${function_name}${words}")
  endif()
  string(REPLACE ";" "|" row "${row}")
  list(APPEND program_functions "${row}")
endforeach()
foreach(place IN LISTS computed)
  string(REGEX REPLACE "\\|.*" "" file "${place}")
  string(REGEX REPLACE "^[^|]*\\|" "" words "${place}")
  prose_of("${file}" text)
  stated_with("${words}" "${program_functions}" stated)
  string(FIND "${text}" "${stated}" at)
  if(NOT at EQUAL -1)
    continue()
  endif()
  # Which function the place names where the program computes another.
  set(said "")
  foreach(value 1 2)
    math(EXPR index "${value} - 1")
    foreach(row IN LISTS functions)
      set(rows "${program_functions}")
      list(REMOVE_AT rows ${index})
      list(INSERT rows ${index} "${row}")
      stated_with("${words}" "${rows}" other)
      string(FIND "${text}" "${other}" at)
      if(NOT at EQUAL -1)
        string(REGEX REPLACE "\\|.*" "" name "${row}")
        list(GET program_names ${index} program_name)
        string(REGEX MATCH "^[^|]*\\|[^|]*\\|([^|]*)" english "${row}")
        string(CONCAT said "std::${name} (the ${CMAKE_MATCH_1}), but main.cpp computes "
               "${program_name}: \"${other}\"")
        break()
      endif()
    endforeach()
    if(said)
      break()
    endif()
  endforeach()
  if(said)
    string(APPEND missing "\n  ${file} states ${said}")
  else()
    string(APPEND missing "\n  ${file} does not say \"${stated}\"")
  endif()
endforeach()

# Any other count of characters that a document or a case's why gives is one of
# the program's widths and limits, or the 260 characters of a path that old
# Windows programs take (which the program does not count).
file(GLOB whys RELATIVE "${SOURCE}" "${SOURCE}/tests/cases/*/why")
foreach(document IN LISTS all whys ITEMS HACKING.md)
  prose_of("${document}" text)
  string(MAKE_C_IDENTIFIER "${document}" key)
  foreach(statement IN LISTS statements_of_${key})
    string(REPLACE "${statement}" "" text "${text}")
  endforeach()
  # A count stands after a blank or a bracket: "UTF-8 characters" is none.
  string(REGEX MATCHALL "[ (][0-9]+[- ](characters?|znak)" found " ${text}")
  foreach(match IN LISTS found)
    string(REGEX REPLACE "^[ (]" "" match "${match}")
    string(REGEX MATCH "^[0-9]+" count "${match}")
    if(NOT count MATCHES "^(${sirkaUhlu}|${sirkaHodnoty}|${sirkaJmena}|${sirkaPripony}|260)$")
      string(CONCAT text "\n  ${document} says \"${match}\", but main.cpp has sirkaJmena = "
             "${sirkaJmena}, sirkaPripony = ${sirkaPripony}, sirkaUhlu = ${sirkaUhlu} and "
             "sirkaHodnoty = ${sirkaHodnoty}")
      string(APPEND missing "${text}")
    endif()
  endforeach()
endforeach()

# Any count of decimals that a document gives is one of the program's.
foreach(document IN LISTS all ITEMS HACKING.md)
  prose_of("${document}" text)
  string(REGEX MATCHALL "[0-9]+ decimals|[0-9]+ desetinn|%[0-9]*\\.[0-9]+f" found "${text}")
  foreach(match IN LISTS found)
    string(REGEX MATCH "([0-9]+)( |f)" count "${match}")
    if(NOT CMAKE_MATCH_1 STREQUAL desetinnaMistaSinu AND
       NOT CMAKE_MATCH_1 STREQUAL desetinnaMistaLogaritmu)
      string(CONCAT text "\n  ${document} says \"${match}\", but main.cpp has desetinnaMistaSinu = "
             "${desetinnaMistaSinu} and desetinnaMistaLogaritmu = ${desetinnaMistaLogaritmu}")
      string(APPEND missing "${text}")
    endif()
  endforeach()
endforeach()

# The sample rows of the documents (lines that begin, after the indentation, with
# blanks, digits and ";") have the program's field widths and decimals.
# CMake's regular expressions know no {n}: the fields are spelt out.
string(REPEAT "." ${sirkaUhlu} angle)
string(REPEAT "." ${sirkaHodnoty} value)
string(REPEAT "[0-9]" ${desetinnaMistaSinu} sine_decimals)
string(REPEAT "[0-9]" ${desetinnaMistaLogaritmu} logarithm_decimals)
math(EXPR dash_width "${sirkaHodnoty} - 1")
string(REPEAT " " ${dash_width} dash)
set(shape "^${angle}\\|${value}\\|${value}\\|$")
set(row "^ *[0-9]+\\| *-?[0-9]+[.,]${sine_decimals}\\|")
string(APPEND row "(${dash}-| *[0-9]+[.,]${logarithm_decimals})\\|$")
foreach(document README.md|4 navod.txt.in|4 man/tabulka.1.in|0 man/tabulka.cs.1.in|0)
  string(REGEX REPLACE "\\|.*" "" file "${document}")
  string(REGEX REPLACE ".*\\|" "" indent "${document}")
  string(REPEAT " " ${indent} indentation)
  text_of("${file}" text)
  string(REPLACE ";" "|" text "${text}")
  string(REGEX MATCHALL "\n${indentation} *[0-9]+\\|[^\n]*" rows "${text}")
  if(NOT rows)
    string(APPEND missing "\n  ${file} holds no sample row of the table")
  endif()
  set(wrong 0)
  foreach(line IN LISTS rows)
    math(EXPR from "${indent} + 1")
    string(SUBSTRING "${line}" ${from} -1 sample)
    if(NOT sample MATCHES "${shape}" OR NOT sample MATCHES "${row}")
      if(wrong EQUAL 0)
        string(REPLACE "|" ";" first "${sample}")
      endif()
      math(EXPR wrong "${wrong} + 1")
    endif()
  endforeach()
  if(wrong GREATER 0)
    list(LENGTH rows row_count)
    string(CONCAT text "\n  ${file}: ${wrong} of its ${row_count} sample rows are not in main.cpp's "
           "format (sirkaUhlu ${sirkaUhlu}, sirkaHodnoty ${sirkaHodnoty}, desetinnaMistaSinu "
           "${desetinnaMistaSinu}, desetinnaMistaLogaritmu ${desetinnaMistaLogaritmu}), "
           "the first \"${first}\"")
    string(APPEND missing "${text}")
  endif()
endforeach()

# The independent table of the tests and the benchmark's reference print the rows
# as the program does, and stop at the same full circle.
set(awk_row "%${sirkaUhlu}d;%${sirkaHodnoty}.${desetinnaMistaSinu}f;")
set(c_row "%${sirkaUhlu}.0f;%${sirkaHodnoty}.${desetinnaMistaSinu}f;")
foreach(code "tests/table.awk|${awk_row}%${sirkaHodnoty}.${desetinnaMistaLogaritmu}f;"
             "tests/table.awk|${awk_row}%${sirkaHodnoty}s;"
             "tests/table.awk|a < ${plnyUhel}"
             "tests/row_cost_reference.c|${c_row}%${sirkaHodnoty}.${desetinnaMistaLogaritmu}f;"
             "tests/row_cost_reference.c|${c_row}%${sirkaHodnoty}c;"
             "tests/row_cost_reference.c|i < ${plnyUhel}"
             "tests/row_cost_reference.c|${plnyUhel} / k")
  string(FIND "${code}" "|" at)
  string(SUBSTRING "${code}" 0 ${at} file)
  math(EXPR at "${at} + 1")
  string(SUBSTRING "${code}" ${at} -1 words)
  file(READ "${SOURCE}/${file}" text)
  string(FIND "${text}" "${words}" at)
  if(at EQUAL -1)
    string(APPEND missing "\n  ${file} does not say \"${words}\", as main.cpp's constants call for")
  endif()
endforeach()

# What the documents say of the steps holds for the program: the least step is
# taken and the one below it refused, with no step above it refused; the steps
# of a full circle and more give one row.
if(PROGRAM)
  include("${CMAKE_CURRENT_LIST_DIR}/run_program.cmake")
  if(NOT WORK)
    message(FATAL_ERROR "documents.cmake needs -DWORK=<scratch folder> with -DPROGRAM")
  endif()
  # Sets rows_var to the number of table rows that a run with the step gives, or to
  # "refused" with the run's last line.
  function(rows_of step rows_var)
    file(REMOVE_RECURSE "${WORK}")
    file(MAKE_DIRECTORY "${WORK}/out")
    file(WRITE "${WORK}/krok.txt" "${step}\n")
    file(WRITE "${WORK}/out/input" "krok txt t\n")
    run_program("${WORK}" "${WORK}/out/input" "${WORK}/out" status "")
    file(READ "${WORK}/out/stdout" stdout)
    string(REPLACE ";" "," stdout "${stdout}")
    string(REGEX MATCHALL "\n *[0-9]+," found "${stdout}")
    list(LENGTH found count)
    if(NOT status STREQUAL "0")
      string(REGEX REPLACE "[\r\n]+$" "" stdout "${stdout}")
      string(REGEX REPLACE ".*\n" "" last "${stdout}")
      set(count "refused (\"${last}\")")
    endif()
    set(${rows_var} "${count}" PARENT_SCOPE)
  endfunction()
  math(EXPR below_least "${nejmensiKrok} - 1")
  rows_of(${below_least} below_least_rows)
  rows_of(${nejmensiKrok} least_rows)
  rows_of(${plnyUhel} circle_rows)
  rows_of(2147483647 largest_rows)
  foreach(claim IN LISTS claims)
    string(REPLACE "|" ";" claim "${claim}")
    list(GET claim 0 document)
    list(GET claim 1 kind)
    list(GET claim 2 stated)
    set(wrong "")
    if(kind STREQUAL "least")
      if(NOT below_least_rows MATCHES "^refused")
        set(wrong "the program takes the step ${below_least}")
      elseif(least_rows MATCHES "^refused")
        set(wrong "the step ${nejmensiKrok} is ${least_rows}")
      elseif(largest_rows MATCHES "^refused")
        set(wrong "the step 2147483647 is ${largest_rows}")
      endif()
    else()
      foreach(step_rows "${plnyUhel}|${circle_rows}" "2147483647|${largest_rows}")
        string(REPLACE "|" ";" step_rows "${step_rows}")
        list(GET step_rows 0 step)
        list(GET step_rows 1 rows)
        if(rows MATCHES "^refused")
          set(wrong "the step ${step} is ${rows}")
        elseif(NOT rows STREQUAL "1")
          set(wrong "the step ${step} gives ${rows} rows")
        endif()
        if(wrong)
          break()
        endif()
      endforeach()
    endif()
    if(wrong)
      string(APPEND missing "\n  ${document} says \"${stated}\", but ${wrong}")
    endif()
  endforeach()
  file(REMOVE_RECURSE "${WORK}")
endif()

if(missing)
  message(FATAL_ERROR "the documents and the program disagree:${missing}")
endif()
list(LENGTH messages quoted)
list(LENGTH facts count)
list(LENGTH statements said)
list(LENGTH computed places)
string(CONCAT text "documents: ${quoted} messages, ${count} facts, ${said} statements and "
       "${places} places of what the table computes, each in the program and its documents")
message("${text}")
