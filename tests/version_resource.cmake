# Fails unless tabulka.exe carries a version resource that names the project's
# version, both in its fixed part (the numbers that Windows compares) and in the
# texts that Explorer shows:
#
#   cmake -DPROGRAM=<tabulka.exe> -DVERSION=<major.minor.patch> -DCOPYRIGHT=<the licence's
#         copyright line> -DCOMPANY=<the maintainer's name> -P version_resource.cmake

cmake_minimum_required(VERSION 3.21)

file(READ "${PROGRAM}" exe HEX)

# The hex digits of a 16-bit number, least significant byte first.
function(word_hex number out)
  # 0x1 before the four digits keeps their leading zeros.
  math(EXPR digits "0x10000 + ${number}" OUTPUT_FORMAT HEXADECIMAL)
  string(SUBSTRING "${digits}" 3 2 high)
  string(SUBSTRING "${digits}" 5 2 low)
  set(${out} "${low}${high}" PARENT_SCOPE)
endfunction()

# The hex digits of a text in UTF-16, as resources hold it (ASCII only).
function(utf16_hex text out)
  string(HEX "${text}" hex)
  string(REGEX REPLACE "(..)" "\\100" hex "${hex}")
  set(${out} "${hex}" PARENT_SCOPE)
endfunction()

string(REPLACE "." ";" parts "${VERSION}")
list(GET parts 0 major)
list(GET parts 1 minor)
list(GET parts 2 patch)
word_hex(${major} major_hex)
word_hex(${minor} minor_hex)
word_hex(${patch} patch_hex)
# VS_FIXEDFILEINFO: signature, structure version, then the file version and the
# product version, each as (major << 16 | minor) and (patch << 16 | 0).
set(number "${minor_hex}${major_hex}0000${patch_hex}")
set(fixed "bd04effe00000100${number}${number}")
string(FIND "${exe}" "${fixed}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${PROGRAM} has no fixed version information for ${VERSION}")
endif()

foreach(pair "FileVersion|${VERSION}" "ProductVersion|${VERSION}" "ProductName|tabulka"
             "FileDescription|Tabulka sinu a prirozeneho logaritmu uhlu"
             "LegalCopyright|${COPYRIGHT}, licence MIT" "CompanyName|${COMPANY}")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 key)
  list(GET pair 1 value)
  utf16_hex("${key}" key_hex)
  utf16_hex("${value}" value_hex)
  # The key and its terminator, maybe padding to four bytes, then the value.
  string(FIND "${exe}" "${key_hex}0000${value_hex}0000" at)
  string(FIND "${exe}" "${key_hex}00000000${value_hex}0000" padded_at)
  if(at EQUAL -1 AND padded_at EQUAL -1)
    message(FATAL_ERROR "${PROGRAM} does not say ${key} ${value}")
  endif()
  message("${key}: ${value}")
endforeach()
