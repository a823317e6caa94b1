; Hello: the first script of a content set that needs no resources.
; It greets in turn, counts letters, answers keys and hands over to a
; second script that says goodbye and ends the program.
include Words.mps
say starting with count greetings
;
; The stage shows the wait cursor until the scene is ready.
EndTransition
title=RText "Hello!" 251 336 180 1
line=RText "" 255 336 256 1
hint=RText "Space: next greeting    Q: goodbye" 248 336 470 1
keys=RKbdInp
set keys keyPressed onKey
;
shown=0
call next
idle 2 next
;
total=0
for i 1 count
[
  total=total+~greetings.i
]
say count greetings of total letters
; Everything else happens in procedures: events, the idle procedure.
wait
;
procedure next
[
  shown=shown+1
  if shown>count
  [
    call leave
  ]
  else
  [
    call show greetings.shown
  ]
]
;
procedure show words
[
  set line text words
  say showing words
]
;
procedure onKey
[
  get keys key k
  if k=" "
  [
    call next
  ]
  if k="q"
  [
    call leave
  ]
]
;
procedure leave
[
  drop idle
  relay "Goodbye.mps"
]
