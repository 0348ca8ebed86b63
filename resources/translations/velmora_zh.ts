<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>SingleApplication</name>
    <message>
        <source>system:visitor come</source>
        <translation>系统提示:访客进入</translation>
    </message>
    <message>
        <source>system:visitor leave</source>
        <translation>系统提示:访客离开</translation>
    </message>
    <message>
        <source>system:visitor close chat session</source>
        <translation>系统提示:访客关闭会话</translation>
    </message>
    <message>
        <source>system:visitor rated</source>
        <translation>系统提示:用户已评价</translation>
    </message>
    <message>
        <source>system:monitor</source>
        <translation>系统提示:监控</translation>
    </message>
    <message>
        <source>system:auto close chat session</source>
        <translation>系统提示:长时间没有发送消息,系统自动关闭会话</translation>
    </message>
    <message>
        <source>prmotion</source>
        <translation>提示</translation>
    </message>
    <message>
        <source> has accepted your transfered chat</source>
        <translation> 已经接受您的会话转接请求</translation>
    </message>
    <message>
        <source> is offline now, transfer chat failed</source>
        <translation>离线，无法完成转接</translation>
    </message>
    <message>
        <source> has rejected your transfer chat</source>
        <translation>拒绝了您的会话转接请求</translation>
    </message>
    <message>
        <source>you must evaluate all the chatsessions before quit!</source>
        <translation>退出之前必须对所有未评估会话进行评估!</translation>
    </message>
</context>
<context>
    <name>MainWindowClass</name>
    <message>
        <source>MainWindow</source>
        <translation>Velmora</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>  Velmora</source>
        <translation>  Velmora</translation>
    </message>
    <message>
        <source>   auto answer:</source>
        <translation>自动回复：</translation>
    </message>
    <message>
        <source>feedback</source>
        <translation>在线咨询/反馈</translation>
    </message>
    <message>
        <source>feedback chat</source>
        <translation>在线咨询/反馈</translation>
    </message>
    <message>
        <source>message</source>
        <translation>消息</translation>
    </message>
    <message>
        <source>menu</source>
        <translation>菜单</translation>
    </message>
    <message>
        <source>about</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>help</source>
        <translation>使用帮助</translation>
    </message>
    <message>
        <source>settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>min</source>
        <translation>最小化</translation>
    </message>
    <message>
        <source>max</source>
        <translation>最大化</translation>
    </message>
    <message>
        <source>restore</source>
        <translation>恢复</translation>
    </message>
    <message>
        <source>close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>chat window</source>
        <translation>访客会话</translation>
    </message>
    <message>
        <source>chatwindow</source>
        <translation>访客会话</translation>
    </message>
    <message>
        <source>inter coope</source>
        <translation>内部协同</translation>
    </message>
    <message>
        <source>crm</source>
        <translation>客户管理</translation>
    </message>
    <message>
        <source>quality check</source>
        <translation>质量检查</translation>
    </message>
    <message>
        <source>cooper task</source>
        <translation>协助任务</translation>
    </message>
    <message>
        <source>stats</source>
        <translation>统计数据</translation>
    </message>
    <message>
        <source>knowledge base</source>
        <translation>知识库</translation>
    </message>
    <message>
        <source>system settings</source>
        <translation>系统设置</translation>
    </message>
    <message>
        <source>quick entrance</source>
        <translation>使用帮助</translation>
    </message>
    <message>
        <source>promotion</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>right click to exit</source>
        <translation>右键退出</translation>
    </message>
    <message>
        <source>accept visitors</source>
        <translation>接待访客</translation>
    </message>
    <message>
        <source>reject visitors</source>
        <translation>暂不接待访客</translation>
    </message>
    <message>
        <source>leave seat</source>
        <translation>离席</translation>
    </message>
    <message>
        <source>no new income</source>
        <translation>话后</translation>
    </message>
    <message>
        <source>out for eat</source>
        <translation>就餐</translation>
    </message>
    <message>
        <source>have a rest</source>
        <translation>小休</translation>
    </message>
    <message>
        <source>please close or transfer current chats first</source>
        <translation>请首先关闭或转移所有会话</translation>
    </message>
    <message>
        <source>out for eat, please wait</source>
        <translation>外出就餐，请稍后</translation>
    </message>
    <message>
        <source>far away from computer, please wait</source>
        <translation>不在电脑旁，请稍后</translation>
    </message>
    <message>
        <source>will be back soon</source>
        <translation>马上回来</translation>
    </message>
    <message>
        <source>on the phone</source>
        <translation>接听电话中</translation>
    </message>
    <message>
        <source>no auto answer</source>
        <translation>无自动回复</translation>
    </message>
    <message>
        <source>self define</source>
        <translation>自定义</translation>
    </message>
    <message>
        <source>none</source>
        <translation>无</translation>
    </message>
    <message>
        <source>(new)chat window</source>
        <translation>(未读)访客会话</translation>
    </message>
    <message>
        <source>(%1 new)inter coope</source>
        <translation>(%1 新)内部协同</translation>
    </message>
    <message>
        <source>system:visitor come</source>
        <translation>系统提示:访客进入</translation>
    </message>
    <message>
        <source>system:visitor leave</source>
        <translation>系统提示:访客离开</translation>
    </message>
    <message>
        <source>system:visitor rated</source>
        <translation>系统提示:用户已评价</translation>
    </message>
    <message>
        <source>system:visitor close chat session</source>
        <translation>系统提示:访客关闭会话</translation>
    </message>
    <message>
        <source>login time:</source>
        <translation>登录时间:</translation>
    </message>
    <message>
        <source>role type:</source>
        <translation>角色类型:</translation>
    </message>
    <message>
        <source>tovi</source>
        <translation>客服</translation>
    </message>
    <message>
        <source>tovi groupadmin</source>
        <translation>客服分组管理</translation>
    </message>
    <message>
        <source>quality checker</source>
        <translation>质检人</translation>
    </message>
    <message>
        <source>quality checkeradmin</source>
        <translation>质检管理员</translation>
    </message>
    <message>
        <source>other cooperator</source>
        <translation>其他协助方</translation>
    </message>
    <message>
        <source>system admin</source>
        <translation>系统管理</translation>
    </message>
    <message>
        <source>the answer is not a version</source>
        <translation>返回的不是版本号</translation>
    </message>
</context>
<context>
    <name>BaseDialogWidget</name>
    <message>
        <source> Velmora</source>
        <translation> Velmora</translation>
    </message>
    <message>
        <source>  Velmora</source>
        <translation> Velmora</translation>
    </message>
    <message>
        <source>min</source>
        <translation>最小化</translation>
    </message>
    <message>
        <source>close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>LoginDialog</name>
    <message>
        <source>login</source>
        <translation>登录</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Velmora</source>
        <translation>Velmora</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>用户名</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>密码</translation>
    </message>
    <message>
        <source>auto login</source>
        <translation>自动登录</translation>
    </message>
    <message>
        <source>auto run</source>
        <translation>开机运行</translation>
    </message>
    <message>
        <source>remember password</source>
        <translation>记住密码</translation>
    </message>
    <message>
        <source>clear passwords</source>
        <translation>清空密码</translation>
    </message>
    <message>
        <source>online</source>
        <translation>上线</translation>
    </message>
    <message>
        <source>invisible</source>
        <translation>隐身</translation>
    </message>
    <message>
        <source>promotion</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>username or password is wrong</source>
        <translation>用户名或密码错误</translation>
    </message>
    <message>
        <source>network lost, trying to login again</source>
        <translation>网络连接失败,正在尝试重新登录</translation>
    </message>
    <message>
        <source>network lost, can not login</source>
        <translation>网络连接失败,无法登录</translation>
    </message>
    <message>
        <source>ConnStreamClosed, trying to login again</source>
        <translation>账号异常,正在尝试重新登陆</translation>
    </message>
    <message>
        <source>the workgroup service did not accept the login, trying to login again</source>
        <translation>工作组服务未接受登录,正在尝试重新登录</translation>
    </message>
    <message>
        <source>loginInAnotherClient</source>
        <translation>同一客服账号登录多个客户端,请退出多余登录客户端</translation>
    </message>
    <message>
        <source>are you sure to delete account %1 ?</source>
        <translation>确定要删除此账号 %1 ?</translation>
    </message>
    <message>
        <source>auto run will add Velmora to the programs that start with your desktop session, do you agree?</source>
        <translation>开机运行会将 Velmora 加入桌面会话的自启动程序，是否同意?</translation>
    </message>
    <message>
        <source>the desktop keyring is not available, the password was not remembered</source>
        <translation>桌面密钥环不可用，密码未被记住</translation>
    </message>
</context>
<context>
    <name>LoadingWidget</name>
    <message>
        <source>logining</source>
        <translation>登录中</translation>
    </message>
</context>
<context>
    <name>AccountComboBoxDelegate</name>
    <message>
        <source>delete account</source>
        <translation>删除账号</translation>
    </message>
</context>
<context>
    <name>SystemTray</name>
    <message>
        <source>Velmora</source>
        <translation>Velmora</translation>
    </message>
    <message>
        <source>chat window</source>
        <translation>聊天窗口</translation>
    </message>
    <message>
        <source>news window</source>
        <translation>资讯窗口</translation>
    </message>
    <message>
        <source>check new version</source>
        <translation>检测新版本</translation>
    </message>
    <message>
        <source>change account</source>
        <translation>切换账号</translation>
    </message>
    <message>
        <source>exit</source>
        <translation>退出</translation>
    </message>
</context>
<context>
    <name>NotifDialog</name>
    <message>
        <source> Velmora:new message</source>
        <translation> Velmora:提示</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>voice</source>
        <translation>语音</translation>
    </message>
    <message>
        <source>picture</source>
        <translation>图片</translation>
    </message>
</context>
<context>
    <name>NotificationWindow</name>
    <message>
        <source> Velmora:new message</source>
        <translation> Velmora:提示</translation>
    </message>
    <message>
        <source>  Velmora: new message</source>
        <translation>  Velmora: 提示</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source> transfer you a chat:</source>
        <translation>转接给你一个会话:</translation>
    </message>
    <message>
        <source>internal message</source>
        <translation>内部消息</translation>
    </message>
    <message>
        <source>muc message</source>
        <translation>群组消息</translation>
    </message>
    <message>
        <source>info</source>
        <translation>信息</translation>
    </message>
    <message>
        <source>accept</source>
        <translation>接入</translation>
    </message>
    <message>
        <source>reject</source>
        <translation>拒绝</translation>
    </message>
    <message>
        <source>min</source>
        <translation>最小化</translation>
    </message>
    <message>
        <source>close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>Downloader</name>
    <message>
        <source>promotion</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>start downloading file</source>
        <translation>开始下载文件</translation>
    </message>
    <message>
        <source>Unable to save the file %1: %2.</source>
        <translation>保存文件错误 %1: %2.</translation>
    </message>
    <message>
        <source>Download failed: %1.</source>
        <translation>下载失败: %1.</translation>
    </message>
    <message>
        <source>file exist</source>
        <translation>文件已经存在</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>保存文件</translation>
    </message>
    <message>
        <source>the folder cannot be created</source>
        <translation>无法创建文件夹</translation>
    </message>
    <message>
        <source>the download timed out</source>
        <translation>下载超时</translation>
    </message>
    <message>
        <source>the file is too large</source>
        <translation>文件太大</translation>
    </message>
    <message>
        <source>the server answered with status %1</source>
        <translation>服务器返回状态 %1</translation>
    </message>
</context>
<context>
    <name>VoicePlayer</name>
    <message>
        <source>promotion</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>start playing voice</source>
        <translation>开始播放语音</translation>
    </message>
    <message>
        <source>finishing play voice</source>
        <translation>即将结束播放语音</translation>
    </message>
    <message>
        <source>Fatal Error</source>
        <translation>严重错误</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>please setup voice decoder in current folder or you can find and play the voice file in folder downloaded_voices</source>
        <translation>请安装语音解码程序包并重新启动计算机，或者在 downloaded_voices 文件夹中双击该语音文件播放</translation>
    </message>
    <message>
        <source>no audio output device</source>
        <translation>没有音频输出设备</translation>
    </message>
    <message>
        <source>the audio output cannot play this clip</source>
        <translation>音频输出设备无法播放此语音</translation>
    </message>
    <message>
        <source>the audio output cannot be opened</source>
        <translation>无法打开音频输出设备</translation>
    </message>
    <message>
        <source>the audio output failed</source>
        <translation>音频输出出错</translation>
    </message>
</context>
<context>
    <name>AmrDecoder</name>
    <message>
        <source>cannot read the voice clip: %1</source>
        <translation>无法读取语音文件: %1</translation>
    </message>
    <message>
        <source>the file is not an AMR voice clip</source>
        <translation>该文件不是 AMR 语音文件</translation>
    </message>
    <message>
        <source>the voice clip is damaged</source>
        <translation>语音文件已损坏</translation>
    </message>
    <message>
        <source>the voice clip is cut short</source>
        <translation>语音文件不完整</translation>
    </message>
    <message>
        <source>the voice clip is too long</source>
        <translation>语音文件太长</translation>
    </message>
    <message>
        <source>the voice clip holds no sound</source>
        <translation>语音文件没有声音</translation>
    </message>
</context>
<context>
    <name>ViewImageWidget</name>
    <message>
        <source>image viewer</source>
        <translation>图片浏览器</translation>
    </message>
    <message>
        <source>Navigation</source>
        <translation>导航</translation>
    </message>
    <message>
        <source>rotate left</source>
        <translation>向左旋转</translation>
    </message>
    <message>
        <source>rotate right</source>
        <translation>向右旋转</translation>
    </message>
    <message>
        <source>download</source>
        <translation>下载</translation>
    </message>
</context>
<context>
    <name>ChatFaceDialog</name>
    <message>
        <source>face</source>
        <translation>表情面板</translation>
    </message>
</context>
<context>
    <name>AutoAnswerDialog</name>
    <message>
        <source>Auto answer</source>
        <translation>自动应答</translation>
    </message>
    <message>
        <source>auto answer</source>
        <translation>自动应答</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>promotion</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>the auto answer could not be saved</source>
        <translation>自动应答保存失败</translation>
    </message>
</context>
<context>
    <name>NewsWindow</name>
    <message>
        <source>news window</source>
        <translation>资讯窗口</translation>
    </message>
</context>
</TS>
