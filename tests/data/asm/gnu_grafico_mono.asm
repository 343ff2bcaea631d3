       .h8300s
       .include    "pagequ.asm"
       .text

       .ORG    0x0000
       .ASCII  "Pages"

       .ORG    0x000010
       .GLOBAL _PARAMETERS
_PARAMETERS:
       .long   _SIGN     ; SIGN pointer
       .word   2     ; N_PAGES
       .word   1     ; N_ALLARMS
       .word   1     ; INI_PAGE
       .word   10     ; Ini Delay
       .word   5     ; Allarm Scroll Time

       .ORG    0x000100
       .GLOBAL _PAGES_START
_PAGES_START:
       .long   0x00000000
       .long   PAGE_LIST
       .long   ALL_LIST
       .long   LANG_LIST

       .GLOBAL LANG_LIST
LANG_LIST:             ; elenco lingue disponibili (12 bytes fissi)
       .ASCII   "English    \0"
       .ASCII   "It\"aliano  \0"
       .word   0x0000

       .GLOBAL PAGE_LIST
PAGE_LIST:             ; puntatori ad elenco messaggi fissi pagine:
       .long   page_000      ; ptr a strighe pagina 000
       .long   page_001      ; ptr a strighe pagina 001

       .GLOBAL ALL_LIST
ALL_LIST:              ; puntatori allarmi
       .long   all_000       ; ptr a strighe allarmi 000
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
       .word   0x0103
       .long   0x00000001
       .long   text_000
       .long   funz_000
       .long   obj_000
       .long   menu_000
       .long   vars_000
       .long   keyp_000
       .long   keyr_000
       .long   0       ; Key S

       .global text_000
text_000:
       .long   text_000_0    ; Lingua n^1
       .long   text_000_1    ; Lingua n^2

text_000_0:
       .byte   2
       .byte   2,2,D11,DRAW
       .ASCII  "Set \"A\"\0"
       .byte   0,0,D12,REVE
       .ASCII  "Back\\\0"

text_000_1:
       .byte   2
       .byte   2,2,D11,DRAW
       .ASCII  "Imposta\0"
       .byte   0,0,D12,REVE
       .ASCII  "Indietro\0"

       .global funz_000
funz_000:
       .word   8
       .byte   RECTA,DRAW_FILL
       .word   10,20,40,35
       .byte   CIRCLE,DEL,15
       .word   13,13,3
       .byte   LINE,DEL
       .word   0,0,239,127
       .byte   WINKEY,DRAW
       .word   0,0,5,2
       .byte   ROUND_RECTA,DEL_FILL
       .word   40,40,60,50
       .byte   PIXEL,DRAW
       .word   5,6
       .byte   WINKEY,DRAW
       .word   50,60,70,76
       .byte   RECTA,DEL_FILL
       .word   100,20,130,35

       .global obj_000
obj_000:
       .byte   2
       .byte   2,3
       .long   objS_000    ;(0x000400)

       .byte   0,0
       .long   objS_000     ; Image Pointer NOT FOUND


       .global menu_000
menu_000:
       .byte   3       ; Number of items
       .byte   2,3       ; Menu Dimensions
       .byte   D11       ; Dimension Text Menu
       .byte   2         ; Cursor Shape
       .word   123      ; Address Save Position

       .byte   MAC_PAGE
       .byte   COM_0,1
       .word   2
       .word   5

       .byte   MAC_SETFLG
       .byte   0,0
       .word   7
       .word   0

       .byte   0
       .byte   0,0
       .word   0
       .word   0

       .GLOBAL items_000_0
items_000_0:
       .long   item_000_000
       .long   item_000_001
       .long   item_000_002

       .long   item_000_100
       .long   item_000_101
       .long   item_000_102

item_000_000:
       .ASCII   "Start\0"
item_000_001:
       .ASCII   "Stop \"now\"\0"
item_000_002:
       .ASCII   "Exit\0"

item_000_100:
       .ASCII   "Avvio\0"
item_000_101:
       .ASCII   "Ferma\0"
item_000_102:
       .ASCII   "Esci\0"


       .global vars_000
vars_000:
       .byte   0

       .global keyp_000
keyp_000:
       .word   0x0001
       .long   0x00000000

       .byte   MAC_PAGE
       .byte   0,0x01    ; E
       .word   12
       .word   2


       .global keyr_000
keyr_000:
       .word   0x0000
       .long   0x00000001

       .byte   MAC_RESFLG
       .byte   0,0x00    ; F_1
       .word   5
       .word   0

;
;;;;;;;  variables definitions  ;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;
;
;
;;;;;;  page 001  ;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;
;

       .GLOBAL page_001
page_001:
       .word   0x0000
       .long   0x00000000
       .long   text_001
       .long   funz_001
       .long   obj_001
       .long   0       ; Menu
       .long   vars_001
       .long   keyp_001
       .long   keyr_001
       .long   0       ; Key S

       .global text_001
text_001:
       .long   text_001_0    ; Lingua n^1
       .long   text_001_1    ; Lingua n^2

text_001_0:
       .byte   0

text_001_1:
       .byte   0

       .global funz_001
funz_001:
       .word   0

       .global obj_001
obj_001:
       .byte   0

       .global vars_001
vars_001:
       .byte   0

       .global keyp_001
keyp_001:
       .word   0x0000
       .long   0x00000000


       .global keyr_001
keyr_001:
       .word   0x0000
       .long   0x00000000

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
;;;;;;  all 000  ;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;
;
       .GLOBAL all_000
all_000:
       .byte   2,1,25,9        ;WINKEY x_1, y_1, x_2, y_2
       .long   a_txt_000
       .long   a_fnz_000
       .long   a_obj_000

       .global a_txt_000
a_txt_000:
       .long   a_txt_000_0    ; Lingua n^1
       .long   a_txt_000_1    ; Lingua n^2

a_txt_000_0:
       .byte   1
       .byte   2,1,D22,DRAW
       .ASCII  "Overheat\0"

a_txt_000_1:
       .byte   1
       .byte   2,1,D22,DRAW
       .ASCII  "Surriscaldo\0"

       .global a_fnz_000
a_fnz_000:
       .word   2
       .byte   LINE,DRAW
       .word   1,2,100,50
       .byte   CIRCLE,DEL_FILL,255
       .word   25,25,5

       .global a_obj_000
a_obj_000:
       .byte   1
       .byte   1,1
       .long   objS_000    ;(0x000400)


       .byte   0xff,0xff,0xff,0xff,0xff,0xff,0xff,0xff
;
;;;;;;  images  ;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;
;                                                                        ;
;   I M A G E S                                                          ;
;                                                                        ;
;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;
;

       .GLOBAL objS_000
objS_000:    ;(0x000400)
       .byte   2,1
       .byte    0x01,0x02
       .byte    0x03,0x04
       .byte    0x05,0x06
       .byte    0x07,0x08
       .byte    0x09,0x0A
       .byte    0x0B,0x0C
       .byte    0x0D,0x0E
       .byte    0x0F,0x00

       .GLOBAL objS_001
objS_001:    ;(0x000410)
       .byte   1,1
       .byte    0xFF
       .byte    0x00
       .byte    0xFF
       .byte    0x00
       .byte    0xFF
       .byte    0x00
       .byte    0xFF
       .byte    0x00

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
