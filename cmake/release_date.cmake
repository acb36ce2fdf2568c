# The date of the release, from the top entry of the changelog, so that every build
# of the same sources writes the same dates into its files and packages, wherever
# and whenever it is made (the source package has no git history to ask):
#
#   release_date    the day, as YYYY-MM-DD, for the manual pages
#   release_epoch   the moment in seconds since 1970 UTC, as SOURCE_DATE_EPOCH gives
#                   it; a SOURCE_DATE_EPOCH set in the environment wins

file(STRINGS "${PROJECT_SOURCE_DIR}/changelog" trailer REGEX "^ -- " LIMIT_COUNT 1)
if(NOT trailer MATCHES "  [A-Z][a-z][a-z], ([0-9][0-9]) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ([0-9][0-9]):([0-9][0-9]):([0-9][0-9]) ([-+])([0-9][0-9])([0-9][0-9])$")
  message(FATAL_ERROR "changelog: no date in the last line of the top entry:\n${trailer}")
endif()
set(group 0)
foreach(part day month year hour minute second sign offset_hours offset_minutes)
  math(EXPR group "${group} + 1")
  set(${part} "${CMAKE_MATCH_${group}}")
endforeach()
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND months "${month}" month)
if(month EQUAL -1)
  message(FATAL_ERROR "changelog: no such month in the top entry's date:\n${trailer}")
endif()
math(EXPR month "${month} + 1")
# A 1 before two digits keeps a leading zero from making them octal in math().
math(EXPR day "1${day} - 100")
math(EXPR seconds "(1${hour} - 100) * 3600 + (1${minute} - 100) * 60 + 1${second} - 100")
math(EXPR offset "${sign}((1${offset_hours} - 100) * 3600 + (1${offset_minutes} - 100) * 60)")

# Days since 1970-01-01 of a date in the Gregorian calendar, counted from March so
# that the leap day ends the year.
if(month GREATER 2)
  math(EXPR march_year "${year}")
  math(EXPR march_month "${month} - 3")
else()
  math(EXPR march_year "${year} - 1")
  math(EXPR march_month "${month} + 9")
endif()
math(EXPR days "${march_year} * 365 + ${march_year} / 4 - ${march_year} / 100 + ${march_year} / 400
                + (153 * ${march_month} + 2) / 5 + ${day} - 1 - 719468")
math(EXPR release_epoch "${days} * 86400 + ${seconds} - ${offset}")
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(release_epoch "$ENV{SOURCE_DATE_EPOCH}")
endif()
math(EXPR day_digits "${day} + 100")
math(EXPR month_digits "${month} + 100")
string(SUBSTRING "${day_digits}" 1 2 day_digits)
string(SUBSTRING "${month_digits}" 1 2 month_digits)
set(release_date "${year}-${month_digits}-${day_digits}")
