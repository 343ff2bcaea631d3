# Joins the string-table files (data/strings/*.tsv) into one, in file-name order.
file(GLOB _files ${IN_DIR}/*.tsv)
list(SORT _files)
file(WRITE ${OUT} "")
foreach(_f ${_files})
  file(READ ${_f} _text)
  file(APPEND ${OUT} "${_text}\n")
endforeach()
