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
        ORG     0x03A000
type            DC.W    0x0031      ; tipo di terminale
sign            DC.W    31415       ; pagine presenti
project         DC.W    0x0008      ; project parameters
main_com        DC.B    0x0001      ; main COM port (di pagina)
all_scroll      DC.B    0x12        ; time scroll allarmi (sec)
com_delay       DC.B    0x00        ; ComDelay
espansioni      DC.B    0x02        ; Espansioni
 
pipe_0to1_0     DC.W    0x0100      ; pipeline 0 --> 1 start 0
pipe_0to1_1     DC.W    0x0000      ; pipeline 0 --> 1 start 1
pipe_0to1_n     DC.W    0x0000      ; pipeline 0 --> 1 number
pipe_0to1_t     DC.W    0x0000      ; pipeline 0 --> 1 timer
 
pipe_1to0_0     DC.W    0x0000      ; pipeline 1 --> 0 start 0
pipe_1to0_1     DC.W    0x0000      ; pipeline 1 --> 0 start 1
pipe_1to0_n     DC.W    0x0000      ; pipeline 1 --> 0 number
pipe_1to0_t     DC.W    0x0000      ; pipeline 1 --> 0 timer
 
        ORG     0x03A020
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
 
        ORG     0x03A060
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
 
        ORG     0x03A030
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
 
        ORG     0x03A080
ini_page        DC.W    1
ini_delay       DC.W    5
n_lang          DC.W    1
n_pages         DC.W    2
n_all           DC.W    2
t_cycle         DC.W    100
alarm_addr      DC.W    0
 
;
;;;;;;;  array list  ;;;;;;;;;;;;;;;;;
;
    
        ORG     0x03A100
    
        DC.L    lang_list    ;(0x0003A118)
        DC.L    page_list    ;(0x0003A10C)
        DC.L    all_list     ;(0x0003A114)
    
        PUBLIC   page_list
page_list
        DC.L    page_000     ;(0x0003A122)
        DC.L    page_001     ;(0x0003A145)
    
        PUBLIC   all_list
all_list
        DC.L    0x0003A168
    
        PUBLIC   lang_list
lang_list
        DC.B    'Italiano        '

;
;;;;;;;  page 000  ;;;;;;;;;;;;;;;;;
;

        PUBLIC   page_000
page_000    ;(0x03A122)
        DC.W    0x0000
        DC.L    0x00000000
        DC.L    text_000    ;(0x0003A138)
        DC.L    vars_000    ;(0x0003A138)
        DC.L    keyp_000    ;(0x0003A139)
        DC.L    keyr_000    ;(0x0003A13F)

        PUBLIC   text_000
text_000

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
;
;;;;;;;  page 001  ;;;;;;;;;;;;;;;;;
;

        PUBLIC   page_001
page_001    ;(0x03A145)
        DC.W    0x0003
        DC.L    0x00000000
        DC.L    text_001    ;(0x0003A15B)
        DC.L    vars_001    ;(0x0003A15B)
        DC.L    keyp_001    ;(0x0003A15C)
        DC.L    keyr_001    ;(0x0003A162)

        PUBLIC   text_001
text_001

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

;
;;;;;;;  variables definitions  ;;;;;;;;;;;;;;;;;
;

;
;;;;;;;  str variables definitions  ;;;;;;;;;;;;;;;;;
;

;
;;;;;;;  bit str variables definitions  ;;;;;;;;;;;;;;;;;
;

      END
