# The weekly job's service and timer for the user's own systemd, made for the program at PROGRAM in
# DIR. The path is quoted as a unit file reads it, so a folder with spaces, "%" or "$" in its name runs
# the program it names.
function(duskplan_weekly_units dir program)
  string(REPLACE "\\" "\\\\" exec "${program}")
  string(REPLACE "\"" "\\\"" exec "${exec}")
  string(REPLACE "%" "%%" exec "${exec}")
  string(REPLACE "$" "$$" exec "${exec}")
  set(DUSKPLAN_WEEKLY_EXEC "\"${exec}\"")
  configure_file(${PROJECT_SOURCE_DIR}/packaging/duskplan-weekly.service.in ${dir}/duskplan-weekly.service @ONLY)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/duskplan-weekly.timer ${dir}/duskplan-weekly.timer COPYONLY)
endfunction()
