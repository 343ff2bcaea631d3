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
baud_1          DC.L    9600
bits_1          DC.B    7
par_1           DC.B    0
stop_1          DC.B    2
nu_addr_1       DC.B    17
plc_addr_1      DC.B    10
n_plc_1         DC.B    18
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
n_all           DC.W    2
t_cycle         DC.W    0
alarm_addr      DC.W    0
 
;
;;;;;;;  array list  ;;;;;;;;;;;;;;;;;
;
    
        ORG     0x0100
    
        DC.L    lang_list    ;(0x00000118)
        DC.L    page_list    ;(0x0000010C)
        DC.L    all_list     ;(0x00000110)
    
        PUBLIC   page_list
page_list
        DC.L    page_000     ;(0x0000012C)
    
        PUBLIC   all_list
all_list
        DC.L    all_000      ;(0x000001A9)
        DC.L    all_001      ;(0x000001B9)
    
        PUBLIC   lang_list
lang_list
        DC.B    'IT              '
        DC.B    'EN              '

;
;;;;;;;  page 000  ;;;;;;;;;;;;;;;;;
;

        PUBLIC   page_000
page_000    ;(0x00012C)
        DC.W    0x0000
        DC.L    0x00000002
        DC.L    text_000    ;(0x00000142)
        DC.L    vars_000    ;(0x00000152)
        DC.L    keyp_000    ;(0x00000159)
        DC.L    keyr_000    ;(0x0000016D)

        PUBLIC   text_000
text_000
        DC.B    'HI  '
        DC.B    '    '
        DC.B    'CY  '
        DC.B    '    '

        PUBLIC   vars_000
vars_000
        DC.B    1
        DC.B    0,1
        DC.L    var_000    ;(0x00017A)

        PUBLIC   keyp_000
keyp_000
        DC.W    0x0001
        DC.L    0x00000002
        DC.B    0x02
        DC.B    0x01,0x01
        DC.W    0x03E8
        DC.W    0x0000

        DC.B    0x01
        DC.B    0x01,0x01
        DC.W    0x0001
        DC.W    0x0000


        PUBLIC   keyr_000
keyr_000
        DC.W    0x0002
        DC.L    0x00000000
        DC.B    0x02
        DC.B    0x02,0x0A
        DC.W    0x0005
        DC.W    0x0000


;
;;;;;;;  variables definitions  ;;;;;;;;;;;;;;;;;
;
        PUBLIC   var_000
var_000    ;(0x00017A)
        DC.W    12
        DC.B    0x02
        DC.B    0x60
        DC.B    0x00
        DC.B    0x00
        DC.W    0x0001
        DC.L    0
        DC.L    0
        DC.L    0
        DC.L    0
        DC.L    0
        DC.L    0
        DC.L    s_000    ;(0x0001A1)
        DC.W    0
        DC.B    0


;
;;;;;;;  str variables definitions  ;;;;;;;;;;;;;;;;;
;

        PUBLIC   s_000
s_000    ;(0x0001A1)
        DC.B    'Ä',0x27
        DC.B    0x27,'€'
        DC.B    'SI'
        DC.B    'NO'


;
;;;;;;;  bit str variables definitions  ;;;;;;;;;;;;;;;;;
;

;
;;;;;;;  allarm definitions  ;;;;;;;;;;;;;;;;;
;

        PUBLIC   all_000
all_000    ;(0x0001A9)
        DC.B    'AL  '
        DC.B    '    '
        DC.B    'B   '
        DC.B    '    '

        PUBLIC   all_001
all_001    ;(0x0001B9)
        DC.B    0x27,'é  '
        DC.B    '   °'
        DC.B    0x27,'ÿ  '
        DC.B    '   °'


      END
