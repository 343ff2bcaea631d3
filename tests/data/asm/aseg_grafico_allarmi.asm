;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;
;                                                                        ;
;         @@@@@@     @@@@@     @@@@@    @@@@@@@    @@@@@                 ;
;         @     @   @     @   @     @   @         @     @                ;
;         @     @   @     @   @         @         @                      ;
;         @@@@@@    @@@@@@@   @  @@@@   @@@@@      @@@@@                 ;
;         @         @     @   @     @   @               @                ;
;         @         @     @   @     @   @         @     @                ;
;         @         @     @    @@@@@    @@@@@@@    @@@@@                 ;
;                                                                        ;
;  P A G E S   D E F I N I T I O N S   F O R   T E X T   D I S P L A Y   ;
;                                                                        ;
;                                                                        ;
;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;
;
;   date:   05.03.2024
;
$pagequ.asm

    ASEG
;
;
;;;;;;  set up data  ;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;
;
        ORG     0x0000
type            DC.W    0x0038      ; tipo di terminale
sign            DC.W    31415       ; pagine presenti
project         DC.W    0x0000      ; project parameters
main_com        DC.B    0x0001      ; main COM port (di pagina)
all_scroll      DC.B    0x00        ; time scroll allarmi (sec)
com_delay       DC.B    0x00        ; ComDelay
espansioni      DC.B    0x00        ; Espansioni
 
pipe_0to1_0     DC.W    0x0000      ; pipeline 0 --> 1 start 0
pipe_0to1_1     DC.W    0x0000      ; pipeline 0 --> 1 start 1
pipe_0to1_n     DC.W    0x0000      ; pipeline 0 --> 1 number
pipe_0to1_t     DC.W    0x0000      ; pipeline 0 --> 1 timer
 
pipe_1to0_0     DC.W    0x0000      ; pipeline 1 --> 0 start 0
pipe_1to0_1     DC.W    0x0000      ; pipeline 1 --> 0 start 1
pipe_1to0_n     DC.W    0x0000      ; pipeline 1 --> 0 number
pipe_1to0_t     DC.W    0x0000      ; pipeline 1 --> 0 timer
 
        ORG     0x0020
proto_0         DC.B    3
baud_0          DC.L    19200
bits_0          DC.B    8
par_0           DC.B    1
stop_0          DC.B    1
nu_addr_0       DC.B    0
plc_addr_0      DC.B    1
n_plc_0         DC.B    1
rd_area_0       DC.W    0x0064
wr_area_0       DC.W    0x0000
 
        ORG     0x0060
proto_1         DC.B    0
baud_1          DC.L    0
bits_1          DC.B    0
par_1           DC.B    0
stop_1          DC.B    0
nu_addr_1       DC.B    0
plc_addr_1      DC.B    0
n_plc_1         DC.B    0
rd_area_1       DC.W    0x0000
wr_area_1       DC.W    0x0000
 
        ORG     0x0030
proto_2         DC.B    0
baud_2          DC.L    0
bits_2          DC.B    0
par_2           DC.B    0
stop_2          DC.B    0
nu_addr_2       DC.B    0
plc_addr_2      DC.B    0
n_plc_2         DC.B    0
rd_area_2       DC.W    0x0000
wr_area_2       DC.W    0x0000
 
        ORG     0x0080
ini_page        DC.W    0
ini_delay       DC.W    0
n_lang          DC.W    2
n_pages         DC.W    2
n_all           DC.W    2
t_cycle         DC.W    0
alarm_addr      DC.W    0
 
;
;;;;;;;  array list  ;;;;;;;;;;;;;;;;;
;
    
        ORG     0x0100
    
        DC.L    lang_list    ;(0x0000011C)
        DC.L    page_list    ;(0x0000010C)
        DC.L    all_list     ;(0x00000114)
    
        PUBLIC   page_list
page_list
        DC.L    page_000     ;(0x00000130)
        DC.L    page_001     ;(0x000001EC)
    
        PUBLIC   all_list
all_list
        DC.L    all_000      ;(0x0000025A)
        DC.L    all_001      ;(0x000002C8)
    
        PUBLIC   lang_list
lang_list
        DC.B    'EN              '
        DC.B    'IT              '

;
;;;;;;;  page 000  ;;;;;;;;;;;;;;;;;
;

        PUBLIC   page_000
page_000    ;(0x000130)
        DC.W    0x0000
        DC.L    0x00000000
        DC.L    text_000    ;(0x00000152)
        DC.L    funz_000    ;(0x0000016C)
        DC.L    obj_000     ;(0x00000181)
        DC.L    vars_000    ;(0x00000188)
        DC.L    keyp_000    ;(0x0000018F)
        DC.L    keyr_000    ;(0x00000195)
        DC.L    keys_000    ;(0x0000019B)

        PUBLIC   text_000
text_000
        DC.L    text_000_0    ;(0x0000015A)
        DC.L    text_000_1    ;(0x00000162)

        PUBLIC   text_000_0
text_000_0
        DC.B    1
        DC.B    2,1,D11,REVE,'Hi',0

        PUBLIC   text_000_1
text_000_1
        DC.B    1
        DC.B    2,1,D11,REVE,'Ciao',0

        PUBLIC   funz_000
funz_000
        DC.W    2
        DC.B    01,00
        DC.W    1,2,11,7
        DC.B    02,02,0xFF
        DC.W    13,7,3

        PUBLIC   obj_000
obj_000
        DC.B    1
        DC.B    2,1
        DC.L    objS_000    ;(0x000250)

        PUBLIC   vars_000
vars_000
        DC.B    1
        DC.B    1,0
        DC.L    var_000    ;(0x000229)

        PUBLIC   keyp_000
keyp_000
        DC.W    0x0000
        DC.L    0x00000000

        PUBLIC   keyr_000
keyr_000
        DC.W    0x0000
        DC.L    0x00000000

        PUBLIC   keys_000
keys_000
        DC.B    2
        DC.L    key_000_1    ;(000001A4)
        DC.L    key_000_2    ;(000001BC)

        PUBLIC   key_000_1
key_000_1
        DC.B    1
        DC.B    0x11
        DC.B    4
        DC.B    1
        DC.B    2
        DC.B    1
        DC.L    0x00000250
        DC.B    0x01
        DC.B    0x01,0x01
        DC.W    0x0002
        DC.W    0x0000
        DC.B    0x00
        DC.B    0x00,0x01
        DC.W    0x0000
        DC.W    0x0000


        PUBLIC   key_000_2
key_000_2
        DC.B    2
        DC.B    0x05
        DC.B    6
        DC.B    0
        DC.B    2
        DC.B    2
        DC.L    key_000_2_P
        DC.B    0x00
        DC.B    0x00,0x01
        DC.W    0x0000
        DC.W    0x0000
        DC.B    0x00
        DC.B    0x00,0x01
        DC.W    0x0000
        DC.W    0x0000

        PUBLIC   key_000_2_P
key_000_2_P
        DC.L    key_000_2_P_1    ;(000001DC)
        DC.L    key_000_2_P_2    ;(000001E4)

        PUBLIC   key_000_2_P_1
key_000_2_P_1
        DC.B    1
        DC.B    1,0,0x00,0x00,'OK',0

        PUBLIC   key_000_2_P_2
key_000_2_P_2
        DC.B    1
        DC.B    1,0,0x00,0x00,'Si',0

;
;;;;;;;  page 001  ;;;;;;;;;;;;;;;;;
;

        PUBLIC   page_001
page_001    ;(0x0001EC)
        DC.W    0x0000
        DC.L    0x00000000
        DC.L    text_001    ;(0x0000020E)
        DC.L    funz_001    ;(0x00000218)
        DC.L    obj_001     ;(0x0000021A)
        DC.L    vars_001    ;(0x0000021B)
        DC.L    keyp_001    ;(0x0000021C)
        DC.L    keyr_001    ;(0x00000222)
        DC.L    keys_001    ;(0x00000228)

        PUBLIC   text_001
text_001
        DC.L    text_001_0    ;(0x00000216)
        DC.L    text_001_1    ;(0x00000217)

        PUBLIC   text_001_0
text_001_0
        DC.B    0

        PUBLIC   text_001_1
text_001_1
        DC.B    0

        PUBLIC   funz_001
funz_001
        DC.W    0

        PUBLIC   obj_001
obj_001
        DC.B    0

        PUBLIC   vars_001
vars_001
        DC.B    0

        PUBLIC   keyp_001
keyp_001
        DC.W    0x0000
        DC.L    0x00000000

        PUBLIC   keyr_001
keyr_001
        DC.W    0x0000
        DC.L    0x00000000

        PUBLIC   keys_001
keys_001
        DC.B    0

;
;;;;;;;  variables definitions  ;;;;;;;;;;;;;;;;;
;
        PUBLIC   var_000
var_000    ;(0x000229)
        DC.W    100
        DC.B    0x03
        DC.B    0x11
        DC.B    0x00
        DC.B    0x00
        DC.W    0x0001
        DC.L    0
        DC.L    0
        DC.L    0
        DC.L    0
        DC.L    0
        DC.L    0
        DC.L    0x00000000
        DC.W    0
        DC.B    0


;
;;;;;;;  str variables definitions  ;;;;;;;;;;;;;;;;;
;

;
;;;;;;;  bit str variables definitions  ;;;;;;;;;;;;;;;;;
;

;
;;;;;;;  allarm 000  ;;;;;;;;;;;;;;;;;
;

        PUBLIC   all_000
all_000    ;(0x0000025A)
        DC.B    00,00,08,02
        DC.L    a_txt_000    ;(0x0000026A)
        DC.L    a_fnz_000    ;(0x0000028E)
        DC.L    a_obj_000    ;(0x000002C1)

        PUBLIC   a_txt_000
a_txt_000
        DC.L    a_txt_000_0    ;(0x00000272)
        DC.L    a_txt_000_1    ;(0x00000281)

        PUBLIC   a_txt_000_0
a_txt_000_0
        DC.B    2
        DC.B    2,1,D12,REVE,'It',0x27,'s',0
        DC.B    5,0,0,DRAW,0

        PUBLIC   a_txt_000_1
a_txt_000_1
        DC.B    2
        DC.B    2,1,D12,REVE,'E',0x27,0
        DC.B    5,0,0,DRAW,0

        PUBLIC   a_fnz_000
a_fnz_000
        DC.W    5
        DC.B    04,00
        DC.W    1,2,30,12
        DC.B    05,01
        DC.W    5,6,15,10
        DC.B    06,00
        DC.W    0,0,47,15
        DC.B    07,00
        DC.W    2,1,6,2
        DC.B    02,02,0xF
        DC.W    14,24,4

        PUBLIC   a_obj_000
a_obj_000
        DC.B    1
        DC.B    6,1
        DC.L    objS_000    ;(0x000250)
;
;;;;;;;  allarm 001  ;;;;;;;;;;;;;;;;;
;

        PUBLIC   all_001
all_001    ;(0x000002C8)
        DC.B    00,00,08,02
        DC.L    a_txt_001    ;(0x000002D8)
        DC.L    a_fnz_001    ;(0x000002E2)
        DC.L    a_obj_001    ;(0x000002E4)

        PUBLIC   a_txt_001
a_txt_001
        DC.L    a_txt_001_0    ;(0x000002E0)
        DC.L    a_txt_001_1    ;(0x000002E1)

        PUBLIC   a_txt_001_0
a_txt_001_0
        DC.B    0

        PUBLIC   a_txt_001_1
a_txt_001_1
        DC.B    0

        PUBLIC   a_fnz_001
a_fnz_001
        DC.W    0

        PUBLIC   a_obj_001
a_obj_001
        DC.B    0

;
;;;;;;;  obj definitions  ;;;;;;;;;;;;;;;;;
;

        PUBLIC   objS_000
objS_000    ;(0x000250)
        DC.B    0x01,0x01
        DC.B    0x3F
        DC.B    0x00
        DC.B    0x00
        DC.B    0x00
        DC.B    0x00
        DC.B    0x00
        DC.B    0x00
        DC.B    0x00


      END
