# Makes the demo's test template from the shipped one, so that the two cannot
# drift apart: the shipped pacer standards enable no limit until a technician
# sets them from the pacer's labelling, and the demo is to end with every test
# judged. Each pacer limit below takes example bounds around what the
# simulated bench's pacer does, under a standard whose name says they are an
# example. A shipped template that no longer has what a row changes stops the
# build, instead of making a demo template that silently differs.
#
#   cmake -DSHIPPED=plugin/orvanRV1X.mpc -DOUTPUT=build/demo-template.mpc -P DemoTemplate.cmake

# key | high bound | low bound: every one enabled
set(kDemoLimits
    "PADS|2|0.5"
    "ECG|2|0.5"
    "SENS|350|200"
    "PACE|350|200"
    "RATE|2|-2"
    "AMPL|10|-10"
    "PWID|50|5")
set(kShippedStandard
    "AlphaName=\"Labelled accuracy\" CompleteName=\"Limits still to be set from the pacer's labelled accuracy (IEC 60601-2-4 does not cover pacers)\"")
set(kDemoStandard
    "AlphaName=\"Demo example\" CompleteName=\"Example limits for the demo only, taken from no pacer's labelling\"")
set(kPacerTests 3)
set(kComment [=[<!--
  The demo's own test template, made at build time from the shipped one
  (plugin/orvanRV1X.mpc) by cmake/DemoTemplate.cmake: the three pacer tests,
  whose shipped standard enables no limit until a technician sets it from
  the pacer's labelling, carry instead a standard "Demo example" with enabled
  limits around what the simulated bench's pacer does, so that the demo ends
  with every test judged. These figures are an example of how limits are
  entered, taken from no pacer's labelling: never judge a pacer by them.
-->]=])

file(READ "${SHIPPED}" text)

string(FIND "${text}" "<!--" commentStart)
string(FIND "${text}" "-->" commentEnd)
if(commentStart LESS 0 OR commentEnd LESS commentStart)
  message(FATAL_ERROR "${SHIPPED}: no opening comment to replace")
endif()
math(EXPR afterComment "${commentEnd} + 3")
string(SUBSTRING "${text}" 0 ${commentStart} head)
string(SUBSTRING "${text}" ${afterComment} -1 tail)
set(text "${head}${kComment}${tail}")

string(REPLACE "${kShippedStandard}" "${kDemoStandard}" changed "${text}")
string(REPLACE "${kDemoStandard}" "" counted "${changed}")
string(LENGTH "${changed}" withStandards)
string(LENGTH "${counted}" withoutStandards)
string(LENGTH "${kDemoStandard}" standardLength)
math(EXPR standards "(${withStandards} - ${withoutStandards}) / ${standardLength}")
if(NOT standards EQUAL kPacerTests)
  message(FATAL_ERROR "${SHIPPED}: ${standards} pacer standards \"Labelled accuracy\", not ${kPacerTests}")
endif()
set(text "${changed}")

foreach(row IN LISTS kDemoLimits)
  string(REGEX MATCH "^([^|]+)\\|([^|]+)\\|([^|]+)$" _ "${row}")
  set(key "${CMAKE_MATCH_1}")
  set(high "${CMAKE_MATCH_2}")
  set(low "${CMAKE_MATCH_3}")
  set(pattern
      "<Limit Key=\"${key}\"([^>]*) High=\"0\" HighEnabled=\"False\" Low=\"0\" LowEnabled=\"False\"/>")
  string(REGEX REPLACE "${pattern}"
         "<Limit Key=\"${key}\"\\1 High=\"${high}\" HighEnabled=\"True\" Low=\"${low}\" LowEnabled=\"True\"/>"
         changed "${text}")
  if(changed STREQUAL text)
    message(FATAL_ERROR "${SHIPPED}: no limit \"${key}\" still to be set")
  endif()
  set(text "${changed}")
endforeach()

file(WRITE "${OUTPUT}.part" "${text}")
file(RENAME "${OUTPUT}.part" "${OUTPUT}")
