cd /srv/parvela/Model Folder/
del *.err
..\tarnac plc.plc
if errorlevel 1 pause
..\h8300-as plc.asm -o plc.obj
..\h8300-ld plc.obj -o plc.s20 -T plc.lnk  --oformat srec --relax
if errorlevel 1 pause
..\mellis trv_vers.s20 pages.s20 tmp.s20
copy tmp.s20 pages.s20
