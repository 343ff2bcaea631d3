       .h8300s
       .include    "pagequ.asm"
       .text

       .ORG    0x0000
       .ASCII  "Pages"

       .ORG    0x0010
       .GLOBAL _PARAMETERS
_PARAMETERS:
       .long   _SIGN     ; SIGN pointer
       .word   1     ; N_PAGES
       .word   1     ; N_ALLARMS
       .word   1     ; INI_PAGE
       .word   10     ; Ini Delay
       .word   5     ; Allarm Scroll Time

       .ORG    0x0100
       .GLOBAL _PAGES_START
_PAGES_START:
       .long   0x00000000
       .long   PAGE_LIST
       .long   ALL_LIST
       .long   LANG_LIST

       .GLOBAL LANG_LIST
LANG_LIST:             ; elenco lingue disponibili (10 bytes fissi)
       .ASCII   "Italiano1\0"
       .ASCII   "En       \0"
       .word   0x0000

       .GLOBAL PAGE_LIST
PAGE_LIST:             ; puntatori ad elenco messaggi fissi pagine:
       .long   page_000      ; ptr a strighe pagina 000

       .GLOBAL ALL_LIST
ALL_LIST:              ; puntatori allarmi
;
;;;;;;  pages  ;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;
;                                                                        ;
;   P A G E S                                                            ;
;                                                                        ;
;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;
;
;;;;;;  page 000  ;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;
;

       .GLOBAL page_000
page_000:
       .word   0x0001
       .word   0x00000000
       .long   text_000
       .long   vars_000
       .long   keyp_000
       .long   keyr_000

       .global text_000
text_000:
       .long   text_000_0    ; Lingua n^1
       .long   text_000_1    ; Lingua n^2

text_000_0:
       .byte    4
       .byte    0,0
       .ASCII   "                    \0"
       .byte    0,1
       .ASCII   "                    \0"
       .byte    0,2
       .ASCII   "                    \0"
       .byte    0,3
       .ASCII   "                    \0"

text_000_1:
       .byte    4
       .byte    0,0
       .ASCII   "                    \0"
       .byte    0,1
       .ASCII   "                    \0"
       .byte    0,2
       .ASCII   "                    \0"
       .byte    0,3
       .ASCII   "                    \0"

       .global keyp_000
keyp_000:
       .word   0x0000
       .long   0x00000000


       .global keyr_000
keyr_000:
       .word   0x0000
       .long   0x00000000


       .global vars_000
vars_000:
       .byte   0
;
;;;;;;;  variables definitions  ;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;
;

;
;;;;;;  allarms  ;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;
;                                                                        ;
;   A L L A R M S                                                        ;
;                                                                        ;
;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;
;
;;;;;;  sign  ;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;
;                                                                        ;
;       S I G N                                                          ;
;                                                                        ;
;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;
;
       .ALIGN  1
       .GLOBAL _SIGN
_SIGN:     .word   31415

       .end    
