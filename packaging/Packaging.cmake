# The program as a Debian package: installed in the system's folders, each user's data in their own
# data folder (see shell/app_folder.h). ./setup.sh package builds it with DUSKPLAN_PER_USER_DATA=ON.

set(DUSKPLAN_APP_ID net.quillond.Duskplan)

install(TARGETS duskplan RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES resources/Duskplan.html resources/Duskplan_de.html DESTINATION ${CMAKE_INSTALL_DATADIR}/duskplan)
install(FILES packaging/${DUSKPLAN_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/${DUSKPLAN_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES packaging/duskplan.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# The weekly job's timer, disabled until its user enables it: systemctl --user enable --now
# duskplan-weekly.timer.
duskplan_weekly_units(${CMAKE_BINARY_DIR}/systemd ${CMAKE_INSTALL_FULL_BINDIR}/duskplan)
install(FILES ${CMAKE_BINARY_DIR}/systemd/duskplan-weekly.service ${CMAKE_BINARY_DIR}/systemd/duskplan-weekly.timer
        DESTINATION lib/systemd/user)

# The PNG icons are the window icon itself, drawn at each size by the code that draws it for the windows.
add_executable(write_icons packaging/write_icons.cpp)
target_link_libraries(write_icons PRIVATE duskplan_shell)
set(duskplan_icon_dir ${CMAKE_CURRENT_BINARY_DIR}/icons)
add_custom_command(OUTPUT ${duskplan_icon_dir}/48x48/apps/duskplan.png
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:write_icons> ${duskplan_icon_dir}
  DEPENDS write_icons
  COMMENT "Drawing the icons")
add_custom_target(duskplan_icons ALL DEPENDS ${duskplan_icon_dir}/48x48/apps/duskplan.png)
add_dependencies(duskplan duskplan_icons)
install(DIRECTORY ${duskplan_icon_dir}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor
  FILES_MATCHING PATTERN "duskplan.png")

# The man page, compressed as Debian's policy asks.
set(duskplan_man_page ${CMAKE_CURRENT_BINARY_DIR}/duskplan.1.gz)
add_custom_command(OUTPUT ${duskplan_man_page}
  COMMAND gzip -9nc ${CMAKE_CURRENT_SOURCE_DIR}/packaging/duskplan.1 > ${duskplan_man_page}
  DEPENDS packaging/duskplan.1
  COMMENT "Compressing the man page")
add_custom_target(duskplan_man_page ALL DEPENDS ${duskplan_man_page})
add_dependencies(duskplan duskplan_man_page)
install(FILES ${duskplan_man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# What Debian's policy asks of every package's documentation folder: the copyright in the
# machine-readable format, and the changelog compressed (without a time stamp, so builds are alike).
set(duskplan_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/duskplan)
set(duskplan_changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${duskplan_changelog}
  COMMAND gzip -9nc ${CMAKE_CURRENT_SOURCE_DIR}/packaging/changelog > ${duskplan_changelog}
  DEPENDS packaging/changelog
  COMMENT "Compressing the changelog")
add_custom_target(duskplan_changelog ALL DEPENDS ${duskplan_changelog})
add_dependencies(duskplan duskplan_changelog)
install(FILES packaging/copyright ${duskplan_changelog} DESTINATION ${duskplan_doc_dir})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME duskplan)
set(CPACK_PACKAGE_VERSION 0.06)
set(CPACK_PACKAGE_VENDOR "Duskplan")
set(CPACK_PACKAGE_CONTACT "Duskplan <duskplan@quillond.net>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "plan and print a week of evening TV programmes")
# The extended description as the package shows it: lines of at most 80 characters.
set(CPACK_PACKAGE_DESCRIPTION "Duskplan makes printed television programme guides for one household.
It lays eight consecutive evenings out as a grid from 7pm to 4am, shows it in
a scrollable preview and prints it as one landscape A4 page. It can also write
the guide to a PDF file without a display and pick the shows you follow out of
an XMLTV listing.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://www.quillond.net/software/duskplan/)
# The libraries the program links are found by dpkg-shlibdeps, never written here: their package names
# change between Debian releases.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Save for the printing system's library: it is loaded when the first page is printed, so
# dpkg-shlibdeps cannot see it; and Qt's own translations, which the program reads from the system for
# the standard buttons and dialogs in the user's language.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcups2, qt6-translations-l10n")
# The fonts whose metrics the page is laid out with, and one for Chinese, Japanese and Korean titles.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation2, fonts-wqy-microhei")
set(CPACK_STRIP_FILES ON)
include(CPack)
