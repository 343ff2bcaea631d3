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
type            DC.W    0x0001      ; tipo di terminale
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
n_pages         DC.W    2
n_all           DC.W    0
t_cycle         DC.W    0
alarm_addr      DC.W    0
 
;
;;;;;;;  array list  ;;;;;;;;;;;;;;;;;
;
    
        ORG     0x0100
    
        DC.L    lang_list    ;(0x00000118)
        DC.L    page_list    ;(0x0000010C)
        DC.L    all_list     ;(0x00000114)
    
        PUBLIC   page_list
page_list
        DC.L    page_000     ;(0x00000122)
        DC.L    page_001     ;(0x0000015F)
    
        PUBLIC   all_list
all_list
        DC.L    0x00000248
    
        PUBLIC   lang_list
lang_list
        DC.B    'Lingua con un no'

;
;;;;;;;  page 000  ;;;;;;;;;;;;;;;;;
;

        PUBLIC   page_000
page_000    ;(0x000122)
        DC.W    0x0000
        DC.L    0x00000000
        DC.L    text_000    ;(0x00000138)
        DC.L    vars_000    ;(0x00000140)
        DC.L    keyp_000    ;(0x00000153)
        DC.L    keyr_000    ;(0x00000159)

        PUBLIC   text_000
text_000
        DC.B    0x27,'x      '

        PUBLIC   vars_000
vars_000
        DC.B    3
        DC.B    2,0
        DC.L    var_000    ;(0x000196)
        DC.B    4,0
        DC.L    var_001    ;(0x0001BD)
        DC.B    6,0
        DC.L    var_002    ;(0x0001EC)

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
page_001    ;(0x00015F)
        DC.W    0x0000
        DC.L    0x00000000
        DC.L    text_001    ;(0x00000175)
        DC.L    vars_001    ;(0x0000017D)
        DC.L    keyp_001    ;(0x0000018A)
        DC.L    keyr_001    ;(0x00000190)

        PUBLIC   text_001
text_001
        DC.B    '        '

        PUBLIC   vars_001
vars_001
        DC.B    2
        DC.B    0,0
        DC.L    var_003    ;(0x000213)
        DC.B    5,0
        DC.L    var_002    ;(0x0001EC)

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
        PUBLIC   var_000
var_000    ;(0x000196)
        DC.W    7
        DC.B    0x03
        DC.B    0x69
        DC.B    0x00
        DC.B    0x00
        DC.W    0x0001
        DC.L    0
        DC.L    0
        DC.L    0
        DC.L    0
        DC.L    0
        DC.L    0
        DC.L    bs_000    ;(0x000242)
        DC.W    4
        DC.B    0

        PUBLIC   var_001
var_001    ;(0x0001BD)
        DC.W    8
        DC.B    0x00
        DC.B    0x70
        DC.B    0x00
        DC.B    0x00
        DC.W    0x0001
        DC.L    0
        DC.L    1
        DC.L    0
        DC.L    0
        DC.L    0
        DC.L    0
        DC.L    varObj_001    ;(0x000001E4)
        DC.W    0
        DC.B    0

        PUBLIC   varObj_001
varObj_001
        DC.L    0x00000003
        DC.L    0x00000012

        PUBLIC   var_002
var_002    ;(0x0001EC)
        DC.W    9
        DC.B    0x02
        DC.B    0x01
        DC.B    0x00
        DC.B    0x00
        DC.W    0x0001
        DC.L    0
        DC.L    0
        DC.L    0
        DC.L    0
        DC.L    0
        DC.L    0
        DC.L    4660
        DC.W    0x0000
        DC.B    3

        PUBLIC   var_003
var_003    ;(0x000213)
        DC.W    12
        DC.B    0x03
        DC.B    0xD9
        DC.B    0x00
        DC.B    0x00
        DC.W    0x0001
        DC.L    0
        DC.L    0
        DC.L    0
        DC.L    0
        DC.L    0
        DC.L    0
        DC.L    s_000    ;(0x00023A)
        DC.W    0
        DC.B    0


;
;;;;;;;  str variables definitions  ;;;;;;;;;;;;;;;;;
;

        PUBLIC   s_000
s_000    ;(0x00023A)
        DC.B    'ab '
        DC.B    0x00,'c',0x27
        DC.B    'd',0x00


;
;;;;;;;  bit str variables definitions  ;;;;;;;;;;;;;;;;;
;

        PUBLIC   bs_000
bs_000    ;(0x000242)
        DC.B    'OFF'
        DC.B    'ON '


;
;;;;;;;  allarm definitions  ;;;;;;;;;;;;;;;;;
;


      END
