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
n_lang          DC.W    1
n_pages         DC.W    1
n_all           DC.W    1
t_cycle         DC.W    0
alarm_addr      DC.W    0
 
;
;;;;;;;  array list  ;;;;;;;;;;;;;;;;;
;
    
        ORG     0x0100
    
        DC.L    lang_list    ;(0x00000114)
        DC.L    page_list    ;(0x0000010C)
        DC.L    all_list     ;(0x00000110)
    
        PUBLIC   page_list
page_list
        DC.L    page_000     ;(0x0000011E)
    
        PUBLIC   all_list
all_list
        DC.L    all_000      ;(0x000001F1)
    
        PUBLIC   lang_list
lang_list
        DC.B    'EN              '

;
;;;;;;;  page 000  ;;;;;;;;;;;;;;;;;
;

        PUBLIC   page_000
page_000    ;(0x00011E)
        DC.W    0x0000
        DC.L    0x00000000
        DC.L    text_000    ;(0x00000140)
        DC.L    funz_000    ;(0x0000014C)
        DC.L    obj_000     ;(0x00000161)
        DC.L    vars_000    ;(0x00000168)
        DC.L    keyp_000    ;(0x0000016F)
        DC.L    keyr_000    ;(0x00000175)
        DC.L    keys_000    ;(0x0000017B)

        PUBLIC   text_000
text_000
        DC.L    text_000_0    ;(0x00000144)

        PUBLIC   text_000_0
text_000_0
        DC.B    1
        DC.B    2,1,D11,REVE,'Hi',0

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
        DC.L    objS_000    ;(0x0001E7)

        PUBLIC   vars_000
vars_000
        DC.B    1
        DC.B    1,0
        DC.L    var_000    ;(0x0001C0)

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
        DC.L    key_000_1    ;(00000184)
        DC.L    key_000_2    ;(0000019C)

        PUBLIC   key_000_1
key_000_1
        DC.B    1
        DC.B    0x11
        DC.B    4
        DC.B    1
        DC.B    2
        DC.B    1
        DC.L    0x000001E7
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
        DC.L    key_000_2_P_1    ;(000001B8)

        PUBLIC   key_000_2_P_1
key_000_2_P_1
        DC.B    1
        DC.B    1,0,0x00,0x00,'OK',0


;
;;;;;;;  variables definitions  ;;;;;;;;;;;;;;;;;
;
        PUBLIC   var_000
var_000    ;(0x0001C0)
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
all_000    ;(0x000001F1)
        DC.B    00,00,08,02
        DC.L    a_txt_000    ;(0x00000201)
        DC.L    a_fnz_000    ;(0x0000020D)
        DC.L    a_obj_000    ;(0x00000215)

        PUBLIC   a_txt_000
a_txt_000
        DC.L    a_txt_000_0    ;(0x00000205)

        PUBLIC   a_txt_000_0
a_txt_000_0
        DC.B    1
        DC.B    0,0,D11,DRAW,'AL',0

        PUBLIC   a_fnz_000
a_fnz_000
        DC.W    1
        DC.B    03,00
        DC.W    3,4

        PUBLIC   a_obj_000
a_obj_000
        DC.B    0

;
;;;;;;;  obj definitions  ;;;;;;;;;;;;;;;;;
;

        PUBLIC   objS_000
objS_000    ;(0x0001E7)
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
