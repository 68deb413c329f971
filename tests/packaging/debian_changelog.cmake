# The Debian changelog made from a Markdown one of three releases (dates
# around the end of February, a new year's day), for package version
# VERSION, against the one it must give.
include(${SOURCE_DIR}/packaging/debian_files.cmake)
choicegen_debian_changelog(${SOURCE_DIR}/tests/packaging/changelog/CHANGELOG.md choicegen ${VERSION}
                           "Someone <someone@example.invalid>" ${OUTPUT})
file(READ ${SOURCE_DIR}/tests/packaging/changelog/expected_debian_changelog expected)
file(READ ${OUTPUT} made)
if(NOT made STREQUAL expected)
    message(FATAL_ERROR "The changelog made:\n${made}\nThe one expected:\n${expected}")
endif()
