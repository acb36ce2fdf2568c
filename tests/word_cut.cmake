# Reads words at the width limits: one answer of letters up to one below the name's
# limit (name_limit of facts.txt) and then one more character of each kind, so that
# this last character ends the name and the next ones make the extension. A
# well-formed UTF-8 letter is one character however many bytes it takes; any other
# byte (an overlong or surrogate sequence, a lone continuation byte, a letter broken
# off) is one character of its own, and the rest of the answer goes to the next
# prompt, byte for byte.
#
#   cmake -DPROGRAM=<tabulka> -DWORK=<scratch folder> -DAWK=<awk>
#         -DTABLE_AWK=<table.awk> -P word_cut.cmake
#
# Each run finds its step file (holding the one-row step of facts.txt) only if both
# cuts are right, and must then save the table under the rest of the answer. A step
# file's name that holds DEL (0x7F, the byte just below the continuation bytes) is
# refused as a name with a control character, after the name is shown with a ? for
# it: the cut shows there. Every message shows each byte that starts no UTF-8
# character as ? too, and so a C1 control (U+0080 to U+009F).

cmake_minimum_required(VERSION 3.21)
include("${CMAKE_CURRENT_LIST_DIR}/run_program.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/messages.cmake")

# The rows give each name the extension ext, as long as an extension may be.
if(NOT extension_limit EQUAL 3)
  message(FATAL_ERROR "word_cut.cmake: its rows are made for extension_limit=3, but "
                      "tests/facts.txt has extension_limit=${extension_limit}")
endif()
# The letters before the name's last character.
math(EXPR before_last "${name_limit} - 1")
string(SUBSTRING "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ" 0 ${before_last} first)

# After those letters | the name's last character | the extension | the table's name
# (%XX the byte of hex XX) | optionally, how many bytes of the name's last
# character the first read of standard input brings (blanks before the answer move
# it there).
set(rows
    "%C2%B0exttab|%C2%B0|ext|tab"                 # U+00B0, two bytes
    "%C3%BFexttab|%C3%BF|ext|tab"                 # U+00FF
    "%C3%80exttab|%C3%80|ext|tab"                 # U+00C0
    "%E2%80%93exttab|%E2%80%93|ext|tab"           # U+2013, three bytes
    "%E0%A0%80exttab|%E0%A0%80|ext|tab"           # U+0800, the first of three
    "%E3%80%80exttab|%E3%80%80|ext|tab"           # U+3000
    "%E3%83%BFexttab|%E3%83%BF|ext|tab"           # U+30FF
    "%ED%9F%BFexttab|%ED%9F%BF|ext|tab"           # U+D7FF, the last before the surrogates
    "%F0%90%80%80exttab|%F0%90%80%80|ext|tab"     # U+10000, four bytes
    "%F4%8F%BF%BFexttab|%F4%8F%BF%BF|ext|tab"     # U+10FFFF, the last of all
    "x%F0%9F%98%80abtab|x|%F0%9F%98%80ab|tab"     # the extension cut after a 4-byte letter
    "%C1%81exttab|%C1|%81ex|ttab"                 # overlong, two bytes
    "%E0%9F%80exttab|%E0|%9F%80e|xttab"           # overlong, three bytes
    "%ED%A0%80exttab|%ED|%A0%80e|xttab"           # a surrogate
    "%F0%8F%80%80exttab|%F0|%8F%80%80|exttab"     # overlong, four bytes
    "%F4%90%80%80exttab|%F4|%90%80%80|exttab"     # beyond U+10FFFF
    "%F5%80%80%80exttab|%F5|%80%80%80|exttab"     # no lead byte at all
    "%80exttab|%80|ext|tab"                       # a lone continuation byte
    "%C5exttab|%C5|ext|tab"                       # a letter broken after its lead byte
    "%E1%80exttab|%E1|%80ex|ttab"                 # broken after two of three bytes
    "%C5%BEexttab|%C5%BE|ext|tab|1"               # ž across two reads
    "%DF%BFexttab|%DF%BF|ext|tab"                 # U+07FF, the last of two bytes
    "%EF%BF%BDexttab|%EF%BF%BD|ext|tab"           # U+FFFD
    "%F1%80%80%80exttab|%F1%80%80%80|ext|tab"     # U+40000, lead byte F1
    "%F3%BF%BF%BFexttab|%F3%BF%BF%BF|ext|tab"     # U+FFFFF, lead byte F3
    "%C5%7Fexttab|%C5|%7Fex|ttab"                 # a second byte just below 80
    "%C5%C0exttab|%C5|%C0ex|ttab"                 # a second byte just above BF
    "%E1%7F%80exttab|%E1|%7F%80e|xttab"           # a second byte of three out of range
    "%E1%C0%80exttab|%E1|%C0%80e|xttab"
    "%F1%7F%80%80exttab|%F1|%7F%80%80|exttab"     # a second byte of four out of range
    "%F1%C0%80%80exttab|%F1|%C0%80%80|exttab"
    "%E1%80%7Fexttab|%E1|%80%7Fe|xttab"           # a third byte out of range
    "%E1%80%C0exttab|%E1|%80%C0e|xttab"
    "%F1%80%80%7Fexttab|%F1|%80%80%7F|exttab"     # a fourth byte out of range
    "%F1%80%80%C0exttab|%F1|%80%80%C0|exttab"
    "%E9%0Aext%0Atab|%E9|ext|tab"                 # a lead byte right before Enter
    "%F0%9F%98%80exttab|%F0%9F%98%80|ext|tab|1"   # a 4-byte letter across two reads,
    "%F0%9F%98%80exttab|%F0%9F%98%80|ext|tab|2"   # after each of its first three bytes
    "%F0%9F%98%80exttab|%F0%9F%98%80|ext|tab|3")

# The well-formed UTF-8 sequences of two bytes or more, as the Unicode Standard's
# table of them gives them: the range of the first byte, the range of the second
# (each later one is 80 to bf) and the length.
set(sequences "c2 df 80 bf 2" "e0 e0 a0 bf 3" "e1 ec 80 bf 3" "ed ed 80 9f 3" "ee ef 80 bf 3"
              "f0 f0 90 bf 4" "f1 f3 80 bf 4" "f4 f4 80 8f 4")

# Sets out_var to a name as the messages show it: a well-formed UTF-8 character of
# several bytes as it is, but for U+0080 to U+009F; every control character and
# every other byte beyond ASCII as ?. Compares the name's bytes as hex pairs.
function(shown name out_var)
  string(HEX "${name}" hex)
  string(REGEX REPLACE "(..)" "\\1;" bytes "${hex}")
  list(LENGTH bytes count)
  math(EXPR count "${count} - 1")
  set(out "")
  set(at 0)
  while(at LESS count)
    list(GET bytes ${at} lead)
    set(length 1)
    foreach(sequence IN LISTS sequences)
      string(REPLACE " " ";" sequence "${sequence}")
      list(POP_FRONT sequence first_low first_high second_low second_high bytes_of)
      if(lead STRLESS first_low OR lead STRGREATER first_high)
        continue()
      endif()
      math(EXPR last "${at} + ${bytes_of} - 1")
      if(last LESS count)
        math(EXPR second "${at} + 1")
        list(GET bytes ${second} second)
        set(whole ON)
        if(second STRLESS second_low OR second STRGREATER second_high OR
           (lead STREQUAL "c2" AND second STRLESS "a0"))
          set(whole OFF)
        endif()
        foreach(later RANGE 2 3)
          if(later LESS bytes_of)
            math(EXPR later "${at} + ${later}")
            list(GET bytes ${later} later)
            if(later STRLESS "80" OR later STRGREATER "bf")
              set(whole OFF)
            endif()
          endif()
        endforeach()
        if(whole)
          set(length ${bytes_of})
        endif()
      endif()
      break()
    endforeach()
    if(length EQUAL 1 AND (lead STRLESS "20" OR lead STREQUAL "7f" OR NOT lead STRLESS "80"))
      string(APPEND out "?")
    else()
      string(SUBSTRING "${name}" ${at} ${length} character)
      string(APPEND out "${character}")
    endif()
    math(EXPR at "${at} + ${length}")
  endwhile()
  set(${out_var} "${out}" PARENT_SCOPE)
endfunction()

table_of(${one_row_step} 0 console_table)
table_of(${one_row_step} 1 file_table)

function(prepare dir)
  list(GET row 0 rest)
  list(GET row 1 cut)
  list(GET row 2 extension)
  decoded("${first}${cut}.${extension}" step_name)
  decoded("${first}${rest}" answer)
  set(blanks "")
  list(LENGTH row fields)
  if(fields GREATER 4)
    list(GET row 4 before_cut)
    string(LENGTH "${first}" letters)
    math(EXPR count "${read_size} - ${letters} - ${before_cut}")
    string(REPEAT " " ${count} blanks)
  endif()
  file(WRITE "${dir}/${step_name}" "${one_row_step}\n")
  file(WRITE "${dir}.out/input" "${blanks}${answer}\n")
endfunction()

function(check dir status)
  list(GET row 1 cut)
  list(GET row 2 extension)
  list(GET row 3 table)
  decoded("${first}${cut}.${extension}" step_name)
  decoded("${table}.csv" table_name)
  shown("${step_name}" shown_step)
  string(CONCAT want "Zadej jmeno souboru bez pripony: Zadej priponu: \n"
         "Nazev souboru s priponou je: ${shown_step}\n")
  string(ASCII 127 delete)
  string(FIND "${step_name}" "${delete}" at)
  if(at GREATER_EQUAL 0)
    set(want_status -1)
    program_message(nelzeOtevrit refused "${shown_step}")
    string(APPEND want "${refused}\n")
    set(table_name "")
  else()
    set(want_status 0)
    shown("${table_name}" shown_table)
    string(APPEND want "\nKrok je ${one_row_step}\nZadej jmeno souboru bez pripony: \n"
           "Uklada se do souboru ${shown_table}\n${console_table}")
  endif()
  set(found "")
  if(table_name)
    if(NOT EXISTS "${dir}/${table_name}")
      set(found ", no table file")
    else()
      file(READ "${dir}/${table_name}" table_text)
      if(NOT table_text STREQUAL file_table)
        set(found ", the table file differs from tests/table.awk's")
      endif()
    endif()
  endif()
  if(NOT stderr STREQUAL "")
    string(APPEND found ", standard error '${stderr}'")
  endif()
  if(NOT stdout STREQUAL want)
    parting("${want}" "${stdout}" where)
    string(APPEND found ", standard output at ${where}")
  endif()
  if(NOT status STREQUAL want_status OR found)
    list(GET row 0 rest)
    set(problem "row ${first}${rest}: status ${status} (expected ${want_status})${found}"
        PARENT_SCOPE)
  endif()
endfunction()

run_rows("word cut" "${rows}" prepare check)
