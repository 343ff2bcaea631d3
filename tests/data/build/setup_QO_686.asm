       .h8300s
       .include    "pagequ.asm"
       .text

       .ORG    0x000000
       .ASCII  "Set_Up"

       .ORG    0x000010
       .GLOBAL _SET_UP
_SET_UP:
       .long   EXT_VAR_LIST
       .long   CAN_CFG_VAR_LIST
       .word   0x0061   ; tipo di terminale
       .word   0x1008   ; project parameters
       .word       10   ; PLC execution time
       .word   3        ; N_EXT_VARS
       .word   5       ; EXT_VAR Timer COM 0 (decimi)
       .word   5       ; EXT_VAR Timer COM 1 (decimi)
       .word   5       ; EXT_VAR Timer COM 2 (decimi)
       .word   5       ; EXT_VAR Timer COM 3 (decimi)
       .word   5       ; EXT_VAR Timer CAN 0 (decimi)
       .word   2000     ; CAN_GUARD_TIME   [msec]
       .word   1        ; CAN_LIFE_TIME    [factor]
       .word   1        ; CAN_SYNC_NUM    [factor]
       .word   3000     ; CAN_T_UPDATE_OUT [msec]  update CAN outputs
       .word   2        ; CAN_T_MONI [decimi >= 2] node guard time
       .word   100      ; CAN_T_RECOVER [decimi] recovery from net failure
       .word        0   ; COM DELAY
       .word      100   ; COM_T_RECOVER [decimi] recovery from com failure
       .word        0   ; EXT_ALR_COM
       .word        0   ; EXT_ALR_PLC_NODE
       .word   0x0000   ; EXT_ALARM_0
       .word   0x0000   ; EXT_MASK_0
       .word   0x0000   ; EXT_ALARM_1
       .word   0x0000   ; EXT_MASK_1
       .word   0        ; RX Delay RS 485
       .word   0       ; WR INI DATA Enable [DATA]
       .word   0       ; WR FIN DATA Enable [DATA]
       .word SIMUL_CFG  ; Simulator
;
;;;;;;  Com Port Setup  ;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;

       .ORG    0x000100
       .GLOBAL _COM_0_SET
_COM_0_SET:
       .long   38400            ; Baud Rate
       .byte   PROTO_VRL_MASTER   ; Protocol
       .byte   0x08              ; Bits
       .byte   NO_PARITY         ; Parity
       .byte   0x01              ; Stop Bit
       .word   0x0010                 ; Offset Read Address

       .ORG    0x000110
       .GLOBAL _COM_1_SET
_COM_1_SET:
       .long   19200            ; Baud Rate
       .byte   PROTO_VRL_SLAVE   ; Protocol
       .byte   0x08              ; Bits
       .byte   NO_PARITY         ; Parity
       .byte   0x01              ; Stop Bit
       .word   0x00              ; Offset Read Address

       .ORG    0x000120
       .GLOBAL _COM_2_SET
_COM_2_SET:
       .long   115200             ; Baud Rate
       .byte   PROTO_CAN_OPEN    ; Protocol
       .byte   0x08               ; Bits
       .byte   NO_PARITY          ; Parity
       .byte   0x01               ; Stop Bit
       .word   0x0000           ; Offset Read Address

       .ORG    0x000130
       .GLOBAL _COM_3_SET
_COM_3_SET:
       .long   115200             ; Baud Rate
       .byte   PROTO_CAN_OPEN    ; Protocol
       .byte   0x08               ; Bits
       .byte   NO_PARITY          ; Parity
       .byte   0x01               ; Stop Bit
       .word   0x0000           ; Offset Read Address

       .ORG    0x000140
       .GLOBAL _COM_4_SET
_COM_4_SET:
       .long   115200             ; Baud Rate
       .byte   PROTO_CAN_OPEN    ; Protocol
       .byte   0x08               ; Bits
       .byte   NO_PARITY          ; Parity
       .byte   0x01               ; Stop Bit
       .word   0x0000           ; Offset Read Address

       .ORG    0x000150
       .GLOBAL _COM_5_SET
_COM_5_SET:
       .long   115200             ; Baud Rate
       .byte   PROTO_CAN_OPEN    ; Protocol
       .byte   0x08               ; Bits
       .byte   NO_PARITY          ; Parity
       .byte   0x01               ; Stop Bit
       .word   0x0000           ; Offset Read Address
;
;;;;;;  CAN Network Setup  ;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;

       .ORG    0x000160
       .GLOBAL _CAN_NETWORK
_CAN_NETWORK:
       .long   250000          ; baud
       .byte   PROTO_CAN_OPEN          ; protocollo
       .byte   0x00            ; dummy to re-align
       .long   0x00000000      ; dummy to re-align 
       .long   0x00000000      ; dummy to re-align 
       .long   0x00000000      ; dummy to re-align 
       .long   0x00000000      ; dummy to re-align 
;              node type  oct null parameter
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 001
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 002
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x03,0x07,0x01,0x02,0x03,0x04       ; Node 003 Valvola
       .word   0x0102,0x0000                       ; PDO_x | Num_x, Addr_x
       .word   0x0000,0x0000                       ; PDO_x | Num_x, Addr_x
       .word   0x0304,0x01F4                       ; PDO_x | Num_x, Addr_x
       .word   0x0000,0x0000                       ; PDO_x | Num_x, Addr_x
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 004
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x05,0x03,0x01,0x02,0x03,0x04       ; Node 005 Primo
       .word   0x0000,0x0000                       ; PDO_x | Num_x, Addr_x
       .word   0x0000,0x0000                       ; PDO_x | Num_x, Addr_x
       .word   0x0000,0x0000                       ; PDO_x | Num_x, Addr_x
       .word   0x0000,0x0000                       ; PDO_x | Num_x, Addr_x
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 006
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x07,0x05,0x01,0x02,0x03,0x04       ; Node 007 Zero
       .word   0x0000,0x0000                       ; PDO_x | Num_x, Addr_x
       .word   0x0000,0x0000                       ; PDO_x | Num_x, Addr_x
       .word   0x0000,0x0000                       ; PDO_x | Num_x, Addr_x
       .word   0x0000,0x0000                       ; PDO_x | Num_x, Addr_x
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 008
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 009
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 010
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 011
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 012
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 013
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 014
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 015
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 016
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 017
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 018
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 019
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 020
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 021
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 022
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 023
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 024
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 025
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 026
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 027
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 028
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 029
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 030
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 031
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 032
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 033
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 034
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 035
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 036
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 037
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 038
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 039
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 040
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 041
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 042
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 043
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 044
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 045
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 046
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 047
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 048
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 049
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 050
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 051
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 052
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 053
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 054
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 055
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 056
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 057
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 058
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 059
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 060
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 061
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 062
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 063
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 064
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 065
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 066
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 067
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 068
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 069
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 070
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 071
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 072
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 073
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 074
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 075
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 076
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 077
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 078
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 079
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 080
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 081
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 082
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 083
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 084
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 085
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 086
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 087
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 088
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 089
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 090
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 091
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 092
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 093
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 094
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 095
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 096
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 097
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 098
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 099
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 100
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 101
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 102
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 103
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 104
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 105
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 106
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 107
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 108
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 109
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 110
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 111
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 112
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 113
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 114
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 115
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 116
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 117
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 118
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 119
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 120
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 121
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 122
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 123
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 124
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 125
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 126
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node 127
       .word   0x0000,0x0000                       ; PDO_1 | Num_1, Addr_1
       .word   0x0000,0x0000                       ; PDO_2 | Num_2, Addr_2
       .word   0x0000,0x0000                       ; PDO_3 | Num_3, Addr_3
       .word   0x0000,0x0000                       ; PDO_4 | Num_4, Addr_4
       .byte   0x80,0x06,0x01,0x02,0x03,0x04       ; Node 128 Ultimo
       .word   0x0000,0x0000                       ; PDO_x | Num_x, Addr_x
       .word   0x0000,0x0000                       ; PDO_x | Num_x, Addr_x
       .word   0x0000,0x0000                       ; PDO_x | Num_x, Addr_x
       .word   0x0000,0x0000                       ; PDO_x | Num_x, Addr_x

;
;;;;;;  Input Filters  ;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;

       .ORG    0x001000
       .GLOBAL _INPUT_FILTERS
_INPUT_FILTERS:
       .byte   0x01         ; Input 0000
       .byte   0x01         ; Input 0001
       .byte   0x01         ; Input 0002
       .byte   0x01         ; Input 0003
       .byte   0x01         ; Input 0004
       .byte   0x01         ; Input 0005
       .byte   0x01         ; Input 0006
       .byte   0x01         ; Input 0007
       .byte   0x01         ; Input 0008
       .byte   0x01         ; Input 0009
       .byte   0x01         ; Input 0010
       .byte   0x01         ; Input 0011
       .byte   0x01         ; Input 0012
       .byte   0x01         ; Input 0013
       .byte   0x01         ; Input 0014
       .byte   0x01         ; Input 0015
       .byte   0x01         ; Input 0016
       .byte   0x01         ; Input 0017
       .byte   0x01         ; Input 0018
       .byte   0x01         ; Input 0019
       .byte   0x01         ; Input 0020
       .byte   0x01         ; Input 0021
       .byte   0x01         ; Input 0022
       .byte   0x01         ; Input 0023
;
;;;;;;  Timers Mode  ;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;

       .ORG    0x001400
       .GLOBAL _TIMERS_MODE
_TIMERS_MODE:
       .byte   0x00         ; Timer 000..007
       .byte   0xB         ; Timer 008..015
       .byte   0x00         ; Timer 016..023
       .byte   0x00         ; Timer 024..031
       .byte   0x00         ; Timer 032..039
       .byte   0x00         ; Timer 040..047
       .byte   0x00         ; Timer 048..055
       .byte   0x00         ; Timer 056..063
;
;;;;;;  Counters Mode  ;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;

       .ORG    0x001420
       .GLOBAL _COUNTERS_MODE
_COUNTERS_MODE:
       .byte   0x05         ; Counter 000..007
       .byte   0x00         ; Counter 008..015
       .byte   0x00         ; Counter 016..023
       .byte   0x00         ; Counter 024..031
;
;;;;;;  DOMOTICA Networks -WEX-  ;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;

       .ORG    0x001460
       .GLOBAL _WEX_NETWORK
WEX_NETWORK:
       .long   19200       ; Baud
       .byte   0x00        ; Protocol
       .byte   0x00        ; Number of Nodes
WEX_NODES:
       .byte   0x00,0x00  ; Node Unused
       .byte   0x00,0x00  ; Node 01, Type
       .byte   0x00,0x00  ; Node 02, Type
       .byte   0x00,0x00  ; Node 03, Type
       .byte   0x00,0x00  ; Node 04, Type
       .byte   0x00,0x00  ; Node 05, Type
       .byte   0x00,0x00  ; Node 06, Type
       .byte   0x00,0x00  ; Node 07, Type
       .byte   0x00,0x00  ; Node 08, Type
       .byte   0x00,0x00  ; Node 09, Type
       .byte   0x00,0x00  ; Node 10, Type
       .byte   0x00,0x00  ; Node 11, Type
       .byte   0x00,0x00  ; Node 12, Type
       .byte   0x00,0x00  ; Node 13, Type
       .byte   0x00,0x00  ; Node 14, Type
       .byte   0x00,0x00  ; Node 15, Type
       .byte   0x00,0x00  ; Node 16, Type
       .byte   0x00,0x00  ; Node 17, Type
       .byte   0x00,0x00  ; Node 18, Type
       .byte   0x00,0x00  ; Node 19, Type
       .byte   0x00,0x00  ; Node 20, Type
       .byte   0x00,0x00  ; Node 21, Type
       .byte   0x00,0x00  ; Node 22, Type
       .byte   0x00,0x00  ; Node 23, Type
       .byte   0x00,0x00  ; Node 24, Type
       .byte   0x00,0x00  ; Node 25, Type
       .byte   0x00,0x00  ; Node 26, Type
       .byte   0x00,0x00  ; Node 27, Type
       .byte   0x00,0x00  ; Node 28, Type
       .byte   0x00,0x00  ; Node 29, Type
       .byte   0x00,0x00  ; Node 30, Type
       .byte   0x00,0x00  ; Node 31, Type
;
;;;;;;  External Variables  ;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;
;
       .ALIGN  2
       .GLOBAL EXT_VAR_LIST
EXT_VAR_LIST:           ; puntatori ad elenco messaggi fissi pagine
       .long   0
       .long   ext_var_001
       .long   ext_var_002
       .long   ext_var_003

ext_var_001:
       .byte   CAN_0       ; Com Port
       .byte   3           ; Node Addr
       .word   10         ; DATA Destination
       .word   0x6000      ; CAN = Index , COM = Ext Addr.
       .byte   0x12        ; Data Position | PDO Number
       .byte   CNT_RD+PDO+WORD_WIDE       ; Read  Continue  + Attribute + Dim Var

ext_var_002:
       .byte   CAN_0       ; Com Port
       .byte   5           ; Node Addr
       .word   11         ; DATA Destination
       .word   0x2000      ; CAN = Index , COM = Ext Addr.
       .byte   0x02        ; Sub Index
       .byte   SDO+LONG_WIDE       ; Attribute + Dim Var

ext_var_003:
       .byte   COM_1       ; Com Port
       .byte   1           ; Node Addr
       .word   12         ; DATA Destination
       .word   0x9C41      ; CAN = Index , COM = Ext Addr.
       .byte   0x00        ; Not Used
       .byte   CNT_WR+WORD_WIDE       ; Write Continue  + Dim Var
;
;;;;;;  CAN CFG Variables  ;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;
;
       .GLOBAL CAN_CFG_VAR_LIST
CAN_CFG_VAR_LIST:         ; Variabili di Configurazione del CAN

       .byte    CAN_0       ; Com Port
       .byte    3           ; Node Addr
       .word    0x1017      ; Index 
       .byte    0x01        ; Sub Index
       .byte    WORD_WIDE   ; Dim Var
       .word    0x0000      ; Dummy
       .long    0xFFFFFFFF  ; Value

       .byte    CAN_0       ; COM Port
       .byte    0x00        ; Node END of Variables
       .word    0x0000      ; Index
       .byte    0x00        ; Sub Index
       .byte    0x00        ; Dim Var
       .word    0x0000      ; Dummy
       .long    0x00000000  ; Value

