# kovalix-cli ocr on rendered pages and on broken files. Included as a fragment it registers
# the test; run with -P it is the test.
if(NOT CMAKE_SCRIPT_MODE_FILE)
  add_test(NAME cli.ocr
    COMMAND ${CMAKE_COMMAND} -DCLI=$<TARGET_FILE:kovalix-cli>
            -DPAGES=$<TARGET_FILE:kovalix-testpages>
            -DWORK=${CMAKE_CURRENT_BINARY_DIR}/ocr-work
            -P ${CMAKE_CURRENT_LIST_FILE})
  set_tests_properties(cli.ocr PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;OMP_THREAD_LIMIT=1;LC_ALL=C.UTF-8"
    TIMEOUT 300)
  return()
endif()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/home")
execute_process(COMMAND "${PAGES}" "${WORK}" 300 --bad RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "kovalix-testpages failed: ${rc}")
endif()

function(run_ocr)
  execute_process(COMMAND "${CLI}" --home "${WORK}/home" ocr ${ARGN}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(rc "${rc}" PARENT_SCOPE)
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

function(expect_contains what text needle)
  string(FIND "${text}" "${needle}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${what}: no '${needle}' in:\n${text}")
  endif()
endfunction()

# The listing, then the plain text.
run_ocr("${WORK}/card.png")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "card: exit ${rc}\n${err}")
endif()
expect_contains("card listing" "${out}" "1. TÜRKİYE CUMHURİYETİ KİMLİK KARTI\n[")
expect_contains("card listing" "${out}" "###############\n")
expect_contains("card text" "${out}" "YILMAZ")
expect_contains("card text" "${out}" "AYŞE NUR")

# JSON: a page turned clockwise needs turning by +90 (code 1); boxes in 1/150 inch.
run_ocr(--json "${WORK}/passport-90.png")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "passport json: exit ${rc}\n${err}")
endif()
string(JSON orientation GET "${out}" orientation)
string(JSON resolution GET "${out}" resolution)
string(JSON text GET "${out}" text)
string(JSON count LENGTH "${out}" words)
if(NOT orientation EQUAL 1 OR NOT resolution EQUAL 300 OR count LESS 4)
  message(FATAL_ERROR "passport json: orientation ${orientation}, R ${resolution}, ${count} words\n${out}")
endif()
expect_contains("passport text" "${text}" "ERIKSSON")
set(found FALSE)
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  string(JSON word GET "${out}" words ${i} text)
  if(word STREQUAL "ERIKSSON")
    string(JSON x1 GET "${out}" words ${i} x1)
    string(JSON y2 GET "${out}" words ${i} y2)
    # Printed at 40 mm from the left, baseline 24 mm: 236 and 142 units.
    if(x1 LESS 230 OR x1 GREATER 242 OR y2 LESS 137 OR y2 GREATER 147)
      message(FATAL_ERROR "ERIKSSON box off: x1 ${x1} y2 ${y2}")
    endif()
    set(found TRUE)
  endif()
endforeach()
if(NOT found)
  message(FATAL_ERROR "no ERIKSSON word:\n${out}")
endif()

# Broken input: a Turkish error, exit 1, no crash.
file(WRITE "${WORK}/empty.png" "")
file(WRITE "${WORK}/notes.png" "Bu bir resim değil.\n")
file(WRITE "${WORK}/header-only.pgm" "P5\n20000 20000\n255\n")
foreach(case
    "missing.png|Resim Bulunamadı: "
    "empty.png|Resim Dosyası Boş: "
    "notes.png|Resim Okunamadı: "
    "card-truncated.png|Resim Okunamadı: "
    "huge.png|Resim Çok Büyük (20000 x 20000 piksel"
    "header-only.pgm|Resim Çok Büyük (20000 x 20000 piksel")
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 file)
  list(GET parts 1 message)
  run_ocr(--json "${WORK}/${file}")
  if(NOT rc STREQUAL "1")
    message(FATAL_ERROR "${file}: exit '${rc}', expected 1\n${err}")
  endif()
  expect_contains("${file}" "${err}" "${message}")
  if(NOT out STREQUAL "")
    message(FATAL_ERROR "${file}: output on stdout: ${out}")
  endif()
endforeach()

run_ocr()
if(NOT rc EQUAL 2)
  message(FATAL_ERROR "no image: exit ${rc}")
endif()
