cd /srv/parvela/Model Folder/
del *.err
..\tarnac plc.plc
if errorlevel 1 pause
..\h8300-as plc.asm -o plc.obj
..\h8300-ld plc.obj -o plc.s20 -T plc.lnk  --oformat srec --relax
if errorlevel 1 pause
..\mellis plc.s20 trv_vers.s20 tmp.s20
..\mellis tmp.s20 pages.s20 plc.s20
