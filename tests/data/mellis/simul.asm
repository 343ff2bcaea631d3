; simulation
L0001:
	nop
x0 = 5
	rts
