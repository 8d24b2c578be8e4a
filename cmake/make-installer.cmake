# Makes the Windows installer, run in the folder that the .wxs names its files from:
#   cmake -DOUTPUT=... -DSCR=... -DSTAGED=... -DWXS=... -DVERSION=... -DFILE_VERSION=...
#     -DAUTHORS=... -DDESCRIPTION=... -DNAMESPACE=... -DWIXL=... -DMSIBUILD=... -DFAKETIME=...
#     -P make-installer.cmake
#
# With SOURCE_DATE_EPOCH set, two builds of one version give the same bytes: the package code
# comes from the version and that time, and the package's times and its file's date are that
# time. wixl takes neither a package code nor a time, so msibuild sets the code afterwards, and
# wixl runs on a clock stopped at that time.

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "failed (${status}): ${ARGN}")
  endif()
endfunction()

# The file as the package holds it, with its date.
get_filename_component(staged_folder ${STAGED} DIRECTORY)
file(MAKE_DIRECTORY ${staged_folder})
file(COPY_FILE ${SCR} ${STAGED})
set(clock)
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(epoch $ENV{SOURCE_DATE_EPOCH})
  run(touch -d @${epoch} ${STAGED})
  string(TIMESTAMP stopped "%Y-%m-%d %H:%M:%S" UTC)  # SOURCE_DATE_EPOCH's time
  set(clock ${CMAKE_COMMAND} -E env TZ=UTC FAKETIME_DONT_FAKE_MONOTONIC=1 ${FAKETIME} -f ${stopped})
endif()

run(${clock} ${WIXL} --arch x64 --output ${OUTPUT} ${WXS})

# wixl writes no file versions, no custom actions and no RemoveFile rows.
# Windows Installer compares the File table's version with an installed file's own, so an
# upgrade replaces an older .scr.
run(${clock} ${MSIBUILD} ${OUTPUT}
  -q "UPDATE `File` SET `Version` = '${FILE_VERSION}' WHERE `File` = 'metaballs.scr'")
# A major upgrade removes the older version once the newer one is in: the component they share
# keeps its files and the settings beside it, as it has a product still, and a newer .scr has
# replaced the older one, which wixl's place for the removal, before the install, would delete.
run(${clock} ${MSIBUILD} ${OUTPUT}
  -q "INSERT INTO `InstallExecuteSequence` (`Action`, `Sequence`) VALUES ('InstallExecute', 6500)"
  -q "UPDATE `InstallExecuteSequence` SET `Sequence` = 6501 WHERE `Action` = 'RemoveExistingProducts'")
# The settings that a run with the rights to write in the system folder kept beside the .scr
# go on a real uninstall only: the folder's property is set then alone, and a RemoveFile row
# whose folder property has no value is passed over. Windows runs an upgrade's removal of the
# older version with UPGRADINGPRODUCTCODE set (Wine does not: there the shared component keeps
# them).
run(${clock} ${MSIBUILD} ${OUTPUT}
  -q "INSERT INTO `CustomAction` (`Action`, `Type`, `Source`, `Target`) VALUES ('SettingsFolderOnUninstall', 51, 'SETTINGSFOLDER', '[System64Folder]')"
  -q "INSERT INTO `InstallExecuteSequence` (`Action`, `Condition`, `Sequence`) VALUES ('SettingsFolderOnUninstall', 'REMOVE=\"ALL\" AND NOT UPGRADINGPRODUCTCODE', 3400)"
  -q "INSERT INTO `RemoveFile` (`FileKey`, `Component_`, `FileName`, `DirProperty`, `InstallMode`) VALUES ('Settings', 'Screensaver', 'metaballs.ini', 'SETTINGSFOLDER', 2)")

if(DEFINED epoch)
  string(UUID package_code NAMESPACE ${NAMESPACE} NAME "${VERSION} ${epoch}" TYPE SHA1 UPPER)
  run(${clock} ${MSIBUILD} ${OUTPUT} -s "${DESCRIPTION}" "${AUTHORS}" "x64\;1033" "{${package_code}}")
endif()
