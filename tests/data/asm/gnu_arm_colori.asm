       .h8300s
       .include    "pagequ.asm"
       .text

       .ORG    0x0000
       .ASCII  "Pages"

       .ORG    0x000010
       .GLOBAL _PARAMETERS
_PARAMETERS:
       .long   _SIGN     ; SIGN pointer
       .word   1     ; MAX_LANGUAGE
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
LANG_LIST:             ; elenco lingue disponibili (11 bytes fissi)
       .ASCII   "English   \0"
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
       .word   0x00D7
       .word   0x00B4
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

text_000_0:
       .byte   2
       .word   17,16
       .byte   D11,1
       .word   0x00B4,0x0000
       .ASCII  "Set \"A\"\0"
       .word   0,0
       .byte   D12,0
       .word   0x0000,0x00D7
       .ASCII  "Back\\\0"

       .global funz_000
funz_000:
       .word   8
       .word   BAR,0x1E
       .word   10,20,40,35
       .word   CIRCLE,0x05
       .word   13,13,3,15
       .word   LINE,0x00
       .word   0,0,239,127
       .word   WINKEY,0x00
       .word   1,1,6,3
       .word   ROUND_BAR,0x00
       .word   40,40,60,50
       .word   PIXEL,0x00
       .word   5,6
       .word   WINKEY,0x00
       .word   50,60,70,76
       .word   BAR,0x00
       .word   100,20,130,35

       .global obj_000
obj_000:
       .byte   2
       .word   12,24
       .word   WHITE,BLACK
       .long   objS_000    ;(0x000400)

       .word   0,0
       .word   WHITE,BLACK
       .long   objS_000     ; Image Pointer NOT FOUND


       .global menu_000
menu_000:
       .byte   3       ; Number of items
       .word   2*X_CHAR,3*Y_CHAR       ; X:Y Menu Position
       .byte   D11       ; Dimension Text Menu
       .byte   3         ; Font Text Menu
       .word   0xB4      ; Fore Color Text Menu
       .word   0xD7      ; Back Color Text Menu
       .word   2         ; Cursor Shape
       .word   123      ; Address Save Position

       .global mac_000
mac_000:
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

       .global keyp_000
keyp_000:
       .word   0x0000
       .long   0x00000000


       .global keyr_000
keyr_000:
       .word   0x0000
       .long   0x00000000

;
;;;;;;;  variables definitions  ;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;
;
;
;;;;;;  page 001  ;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;
;

       .GLOBAL page_001
page_001:
       .word   0x0000
       .word   0x0000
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
       .word   1*X_CHAR,1*Y_CHAR,20*X_CHAR,7*Y_CHAR        ;WINKEY x_1, y_1, x_2, y_2
       .word   0x00B4,0x00D7
       .word   0x001E,0x0000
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
       .byte   D22,1
       .word   0x00B4,0x0000
       .ASCII  "Overheat\0"

       .global a_fnz_000
a_fnz_000:
       .word   2
       .word   LINE,0x00
       .word   1,2,100,50
       .word   DISK,0xB4
       .word   25,25,5,255

       .global a_obj_000
a_obj_000:
       .word   1
       .word   4,8
       .word   WHITE,BLACK
       .long   objS_000    ;(0x000400)


;
;;;;;;  images  ;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;
;                                                                        ;
;   I M A G E S                                                          ;
;                                                                        ;
;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;
;

       .GLOBAL objS_000
objS_000:    ;(0x000400)
       .byte    0x42,0x4d,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x36,0x04,0x00,0x00,0x00,0x00,0x00,0x00,0x0A,0x00,0x00,0x00,0x01,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00
       .byte    0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x01,0x02,0x03,0x04,0x05,0x06,0x07,0x08,0x09
       .byte    0x00,0x00,0x00,0x00,0x00,0x00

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
