# kestrun_metainfo(<output> <address>): the AppStream listing, with the
# screenshots of docs/ at <address> (a folder's URL: <address>/menu.png, ...)
# or, with an empty address, without screenshots: a listing names no picture
# that is not published.
function(kestrun_metainfo output address)
  # name, then its caption in English and in Persian
  set(shots
    "menu|The main menu|منوی اصلی"
    "launcher|The launcher|برنامه‌ی آغازگر"
    "lessons|The lesson player|پخش‌کننده‌ی درس‌ها"
    "gallery|The gallery|نگارخانه"
    "books|The book reader|کتاب‌خوان")
  set(KESTRUN_SCREENSHOTS "")
  if(address)
    string(REGEX REPLACE "/+$" "" address "${address}")
    string(APPEND KESTRUN_SCREENSHOTS "  <screenshots>\n")
    set(type " type=\"default\"")
    foreach(shot IN LISTS shots)
      string(REPLACE "|" ";" parts "${shot}")
      list(GET parts 0 name)
      list(GET parts 1 caption)
      list(GET parts 2 caption_fa)
      string(APPEND KESTRUN_SCREENSHOTS
        "    <screenshot${type}>\n"
        "      <caption>${caption}</caption>\n"
        "      <caption xml:lang=\"fa\">${caption_fa}</caption>\n"
        "      <image>${address}/${name}.png</image>\n"
        "    </screenshot>\n")
      set(type "")
    endforeach()
    string(APPEND KESTRUN_SCREENSHOTS "  </screenshots>\n")
  endif()
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/org.kestrun.Kestrun.metainfo.xml.in ${output} @ONLY)
endfunction()
