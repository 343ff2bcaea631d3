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
       .word   0x0005
       .byte   0xD7
       .byte   0xB4
       .long   0x00000001
       .long   text_000
       .long   funz_000
       .long   obj_000
       .long   menu_000
       .long   vars_000
       .long   0       ; Key P
       .long   0       ; Key R
       .long   keys_000

       .global text_000
text_000:
       .long   text_000_0    ; Lingua n^1

text_000_0:
       .byte   2
       .word   17,16
       .byte   D11,1,0xB4,0x00
       .ASCII  "Set \"A\"\0"
       .word   0,0
       .byte   D12,0,0x00,0xD7
       .ASCII  "Back\\\0"

       .global funz_000
funz_000:
       .word   8
       .byte   RECTA,0x1E
       .word   10,20,40,35
       .byte   CIRCLE,0x05,15
       .word   13,13,3
       .byte   LINE,0x00
       .word   0,0,239,127
       .byte   WINKEY,0x00
       .word   1,1,6,3
       .byte   ROUND_BAR,0x00
       .word   40,40,60,50
       .byte   PIXEL,0x00
       .word   5,6
       .byte   WINKEY,0x00
       .word   50,60,70,76
       .byte   BAR,0x00
       .word   100,20,130,35

       .global obj_000
obj_000:
       .byte   2
       .word   12,24
       .long   objS_000    ;(0x000400)

       .word   0,0
       .long   objS_000     ; Image Pointer NOT FOUND


       .global menu_000
menu_000:
       .byte   3       ; Number of items
       .byte   1,3       ; Menu Dimensions
       .byte   D11       ; Dimension Text Menu
       .byte   3         ; Font Text Menu
       .byte   0xB4      ; Fore Color Text Menu
       .byte   0xD7      ; Back Color Text Menu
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

item_000_000:
       .ASCII   "Start\0"
item_000_001:
       .ASCII   "Stop \"now\"\0"
item_000_002:
       .ASCII   "Exit\0"


       .global vars_000
vars_000:
       .byte   0

       .global keys_000
keys_000:
       .byte   1
       .long   key_000_0

key_000_0:
       .byte   0x01         ; Key Code
       .byte   0x05         ; Attribute
       .word   0x0010         ; X Position
       .word   0x0020         ; Y Position
       .word   0x0030         ; X Width
       .word   0x0018         ; Y High
       .byte   0x0F         ; Fore Color
       .long   kptr_000_0   ; Text  Pointer
       .long   0xE0         ; Back Color
       .byte   0x01         ; Key Pressed Macro
       .byte   0,0x02    ; Id Var Ext,PLC
       .word   0x0002       ; Valore
       .word   0x0000       ; Indirizzo
       .byte   0x00         ; Key Released Macro
       .byte   0,0x00    ; Id Var Ext,PLC
       .word   0x0000       ; Valore
       .word   0x0000       ; Indirizzo

       .global kptr_000_0
kptr_000_0:      ; Text  Pointer
       .long kptr_000_0_0

       .global kptr_000_0_0
kptr_000_0_0:
       .byte   1       ; Number of Text
       .word   0x01,0x01
       .byte   D11,0x00,0x0F,0xE0
       .asciz   "Go"
;
;;;;;;;  variables definitions  ;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;
;
;
;;;;;;  page 001  ;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;
;

       .GLOBAL page_001
page_001:
       .word   0x0000
       .byte   0x00
       .byte   0x00
       .long   0x00000000
       .long   text_001
       .long   funz_001
       .long   obj_001
       .long   0       ; Menu
       .long   vars_001
       .long   0       ; Key P
       .long   0       ; Key R
       .long   keys_001

       .global text_001
text_001:
       .long   text_001_0    ; Lingua n^1

text_001_0:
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

       .global keys_001
keys_001:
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
;;;;;;  all 000  ;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;
;
       .GLOBAL all_000
all_000:
       .byte   2,2,51,16       ;WINKEY x_1, y_1, x_2, y_2
       .byte   0xB4,0xD7,0x1E,0x00
       .long   a_txt_000
       .long   a_fnz_000
       .long   a_obj_000

       .global a_txt_000
a_txt_000:
       .long   a_txt_000_0    ; Lingua n^1

a_txt_000_0:
       .byte   1
       .word   16,8
       .byte   D22,1,0xB4,0x00
       .ASCII  "Overheat\0"

       .global a_fnz_000
a_fnz_000:
       .word   2
       .byte   LINE,0x00
       .word   1,2,100,50
       .byte   DISK,0xB4,255
       .word   25,25,5

       .global a_obj_000
a_obj_000:
       .byte   1
       .word   4,8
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
       .byte    0x42,0x4d,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x36,0x04,0x00,0x00,0x00,0x00,0x00,0x00,0x03,0x00,0x00,0x00,0x02,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00
       .byte    0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x0D,0x0E,0x0F,0x00,0x00,0x00,0x00,0x00,0x0A,0x0B
       .byte    0x0C,0x00,0x00,0x00,0x00,0x00

       .GLOBAL objS_001
objS_001:    ;(0x000460)
       .byte    0x42,0x4d,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x36,0x04,0x00,0x00,0x00,0x00,0x00,0x00,0x04,0x00,0x00,0x00,0x01,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00
       .byte    0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x01,0x02,0x03,0x04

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
