;
;;;;;;  simulator  ;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;
;                                                                        ;
;           S I M U L A T O R                                            ;
;                                                                        ;
;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;
;
       .Global SIMUL_CFG
SIMUL_CFG:
       .word   10                              ; number of inputs
       .word   10                              ; number of step
       .byte   0b00000000,0b00000000           ; 000..015 inputs mask
       .byte   0b00000000,0b00000000           ; 016..031 inputs mask
       .byte   0b00000000,0b00000000           ; 032..047 inputs mask
       .byte   0b00000000,0b00000000           ; 048..063 inputs mask

       .Global SIMULATION
SIMULATION:
;                 fedcba98   76543210
       .byte    0b00000000,0b00000000           ;     0
       .byte    0b00000000,0b00000000           ;     1
       .byte    0b00000000,0b00000000           ;     2
       .byte    0b00000000,0b00000000           ;     3
       .byte    0b00000000,0b00000000           ;     4
       .byte    0b00000000,0b00000000           ;     5
       .byte    0b00000000,0b00000000           ;     6
       .byte    0b00000000,0b00000000           ;     7
       .byte    0b00000000,0b00000000           ;     8
       .byte    0b00000000,0b00000000           ;     9

.end

