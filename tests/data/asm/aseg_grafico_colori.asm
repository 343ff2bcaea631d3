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
type            DC.W    0x0068      ; tipo di terminale
sign            DC.W    31415       ; pagine presenti
project         DC.W    0x0002      ; project parameters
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
n_pages         DC.W    1
n_all           DC.W    0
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
        DC.L    page_000     ;(0x00000128)
    
        PUBLIC   all_list
all_list
        DC.L    0x000001C1
    
        PUBLIC   lang_list
lang_list
        DC.B    'Deutsch         '
        DC.B    'Francais        '

;
;;;;;;;  page 000  ;;;;;;;;;;;;;;;;;
;

        PUBLIC   page_000
page_000    ;(0x000128)
        DC.W    0x0000
        DC.L    0x00000000
        DC.L    text_000    ;(0x0000014A)
        DC.L    funz_000    ;(0x00000163)
        DC.L    obj_000     ;(0x0000016B)
        DC.L    vars_000    ;(0x00000174)
        DC.L    keyp_000    ;(0x00000175)
        DC.L    keyr_000    ;(0x0000017B)
        DC.L    keys_000    ;(0x00000181)

        PUBLIC   text_000
text_000
        DC.L    text_000_0    ;(0x00000152)
        DC.L    text_000_1    ;(0x0000015A)

        PUBLIC   text_000_0
text_000_0
        DC.B    1
        DC.B    2,0,D12,DRAW,'AB',0

        PUBLIC   text_000_1
text_000_1
        DC.B    1
        DC.B    2,0,D12,DRAW,'CDE',0

        PUBLIC   funz_000
funz_000
        DC.W    1
        DC.B    03,00
        DC.W    300,20

        PUBLIC   obj_000
obj_000
        DC.B    1
        DC.W    300,20
        DC.L    objS_000    ;(0x0001BB)

        PUBLIC   vars_000
vars_000
        DC.B    0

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
        DC.B    1
        DC.L    key_000_1    ;(00000186)

        PUBLIC   key_000_1
key_000_1
        DC.B    1
        DC.B    0x06
        DC.W    10
        DC.W    20
        DC.W    100
        DC.W    30
        DC.L    key_000_1_P
        DC.B    0x00
        DC.B    0x00,0x01
        DC.W    0x0000
        DC.W    0x0000
        DC.B    0x02
        DC.B    0x00,0x09
        DC.W    0x0007
        DC.W    0x0000

        PUBLIC   key_000_1_P
key_000_1_P
        DC.L    key_000_1_P_1    ;(000001AA)
        DC.L    key_000_1_P_2    ;(000001B2)

        PUBLIC   key_000_1_P_1
key_000_1_P_1
        DC.B    1
        DC.B    2,3,0x00,0x04,'Ja',0

        PUBLIC   key_000_1_P_2
key_000_1_P_2
        DC.B    1
        DC.B    2,3,0x00,0x04,'Oui',0


;
;;;;;;;  variables definitions  ;;;;;;;;;;;;;;;;;
;

;
;;;;;;;  str variables definitions  ;;;;;;;;;;;;;;;;;
;

;
;;;;;;;  bit str variables definitions  ;;;;;;;;;;;;;;;;;
;


;
;;;;;;;  obj definitions  ;;;;;;;;;;;;;;;;;
;

        PUBLIC   objS_000
objS_000    ;(0x0001BB)
        DC.W    0x0002,0x0001
        DC.B    0xB4,0xD7


      END
